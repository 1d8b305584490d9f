#!/usr/bin/env python3
"""Prints what Python's zipfile reads from a package, as JSON.

package_zip_read.py PACKAGE [PASSWORD]

Each entry: its name, date and time, method, flag bits, extra fields and
comment, its content in hex, and, for entries without encryption, whether its
stored data is exactly raw deflate at level 9, 15 window bits, memory level 8
and the default strategy. Exits with 1 and the error when an entry cannot be
read.
"""
import json
import struct
import sys
import zipfile
import zlib


def stored_data(raw, info):
    name_length, extra_length = struct.unpack_from("<HH", raw, info.header_offset + 26)
    start = info.header_offset + 30 + name_length + extra_length
    return raw[start:start + info.compress_size], extra_length


def main():
    path = sys.argv[1]
    password = sys.argv[2].encode() if len(sys.argv) > 2 else None
    with open(path, "rb") as f:
        raw = f.read()
    entries = []
    try:
        with zipfile.ZipFile(path) as package:
            for info in package.infolist():
                content = package.read(info, pwd=password)
                data, local_extra_length = stored_data(raw, info)
                entry = {
                    "name": info.filename,
                    "date_time": list(info.date_time),
                    "compress_type": info.compress_type,
                    "flag_bits": info.flag_bits,
                    "extra": info.extra.hex(),
                    "local_extra_length": local_extra_length,
                    "comment": info.comment.hex(),
                    "content": content.hex(),
                }
                if not info.flag_bits & 1:
                    deflate = zlib.compressobj(9, zlib.DEFLATED, -15, 8, zlib.Z_DEFAULT_STRATEGY)
                    entry["level9_raw_deflate"] = data == deflate.compress(content) + deflate.flush()
                entries.append(entry)
            comment = package.comment.hex()
    except Exception as error:  # the encrypted package without its password lands here
        print("%s: %s" % (type(error).__name__, error), file=sys.stderr)
        return 1
    json.dump({"comment": comment, "entries": entries}, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
