#!/bin/sh
# The compiler launcher of every build: compiles through ccache.
#   ccache_compile.sh <ccache> <compiler> <arguments...>
# depend mode takes the included files from the compiler's own -MD list
# instead of running the preprocessor once more on every miss. A precompiled
# header gets a checksum beside it, which ccache hashes in its place for
# every file that uses it: hashing the header itself (150 MB and more) would
# cost about as much as compiling a small file.
ccache=$1
shift
CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1 \
CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime \
  "$ccache" "$@" || exit
output=
while [ $# -gt 0 ]; do
  if [ "$1" = -o ]; then output=$2; fi
  shift
done
case $output in
  *.gch) sha256sum "$output" >"$output.sum" ;;
esac
