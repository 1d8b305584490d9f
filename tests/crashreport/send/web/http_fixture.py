#!/usr/bin/env python3
"""A web server on 127.0.0.1 for the upload tests.

Records each request as <record>/<n>.json (method, path, headers) and
<n>.body (the body as received), then answers by the path:
  /status/<code>   that status with its standard text
  /weird           a status line whose code is no number
  /drop            the connection closed without an answer
  /slow            no answer for a minute
  /cookie/set      200 with a cookie
  /endless         200 and a body without end; other paths answer 200
With --tls-dir it makes a CA and a certificate for 127.0.0.1 in that folder
(ca.pem; stranger-ca.pem is a CA that signed nothing of this server's) and
serves HTTPS; with --expired the certificate ended before it began. Prints "PORT <n>" once it listens.
"""
import argparse
import http.server
import itertools
import json
import os
import socket
import ssl
import subprocess
import threading
import time

counter = itertools.count(1)
lock = threading.Lock()


def make_certificates(folder, expired):
    def run(*args):
        subprocess.run(['openssl', *args], check=True, cwd=folder, capture_output=True)
    for ca in ('ca', 'stranger-ca'):
        run('req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2', '-subj', f'/CN=CrashNote test {ca}',
            '-keyout', f'{ca}.key', '-out', f'{ca}.pem')
    run('req', '-newkey', 'rsa:2048', '-nodes', '-subj', '/CN=127.0.0.1', '-keyout', 'server.key',
        '-out', 'server.csr')
    with open(os.path.join(folder, 'server.ext'), 'w') as ext:
        ext.write('subjectAltName=IP:127.0.0.1\n')
    run('x509', '-req', '-in', 'server.csr', '-CA', 'ca.pem', '-CAkey', 'ca.key', '-CAcreateserial',
        '-days', '-1' if expired else '2', '-extfile', 'server.ext', '-out', 'server.pem')


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'
    record = None

    def log_message(self, *args):
        pass

    def read_body(self):
        length = int(self.headers.get('Content-Length', '0'))
        body = b''
        while len(body) < length:
            piece = self.rfile.read(min(1 << 20, length - len(body)))
            if not piece:
                break
            body += piece
        return body

    def save(self, body):
        with lock:
            number = next(counter)
        base = os.path.join(self.record, f'{number:03d}')
        with open(base + '.body', 'wb') as f:
            f.write(body)
        with open(base + '.json.part', 'w') as f:
            json.dump({'method': self.command, 'path': self.path, 'headers': list(self.headers.items())}, f)
        os.rename(base + '.json.part', base + '.json')

    def answer(self, status, text=b'', headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header('Content-Length', str(len(text)))
        self.end_headers()
        self.wfile.write(text)

    def handle_any(self):
        body = self.read_body()
        self.save(body)
        path = self.path
        if path.startswith('/status/'):
            self.answer(int(path.split('/')[2]))
        elif path == '/weird':
            self.wfile.write(b'HTTP/1.1 abc Weird\r\nContent-Length: 0\r\n\r\n')
        elif path == '/drop':
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        elif path == '/slow':
            time.sleep(60)
        elif path == '/endless':
            self.send_response(200)
            self.send_header('Connection', 'close')
            self.end_headers()
            block = b'x' * 65536
            try:
                while True:
                    self.wfile.write(block)
            except OSError:
                self.close_connection = True
        elif path == '/cookie/set':
            self.answer(200, b'set', [('Set-Cookie', 'session=c00k1e; Path=/')])
        else:
            self.answer(200, b'received %d bytes' % len(body))

    do_GET = do_POST = do_PUT = handle_any


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--record', required=True)
    parser.add_argument('--tls-dir')
    parser.add_argument('--expired', action='store_true')
    args = parser.parse_args()
    Handler.record = args.record
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    server.daemon_threads = True
    if args.tls_dir:
        make_certificates(args.tls_dir, args.expired)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(args.tls_dir, 'server.pem'), os.path.join(args.tls_dir, 'server.key'))
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(f'PORT {server.server_address[1]}', flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
