#!/usr/bin/env python3
"""An FTP server on 127.0.0.1 for the upload tests: user "joe" with password
"s3cret" may write in <root>; its folder "locked" may not be written.
Passive mode only. Prints "PORT <n>" once it listens."""
import argparse
import os

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', required=True)
    args = parser.parse_args()
    os.makedirs(os.path.join(args.root, 'locked'), exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user('joe', 's3cret', args.root, perm='elradfmw')
    authorizer.override_perm('joe', os.path.join(args.root, 'locked'), perm='elr', recursive=True)
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.permit_foreign_addresses = False
    handler.auth_failed_timeout = 0.1
    server = FTPServer(('127.0.0.1', 0), handler)
    print(f'PORT {server.address[1]}', flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == '__main__':
    main()
