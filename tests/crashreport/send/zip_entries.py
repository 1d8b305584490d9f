# Prints "name|size|yyyy-mm-dd hh:mm:ss" for each entry of a ZIP file, in
# its order, reading every entry whole (with the password when given).
import sys
import zipfile

with zipfile.ZipFile(sys.argv[1]) as package:
    password = sys.argv[2].encode() if len(sys.argv) > 2 and sys.argv[2] else None
    for info in package.infolist():
        data = package.read(info, pwd=password)
        print("%s|%d|%04d-%02d-%02d %02d:%02d:%02d" % ((info.filename, len(data)) + info.date_time))
