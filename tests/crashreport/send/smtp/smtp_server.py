"""An aiosmtpd server on 127.0.0.1 for the SMTP tests.

Prints "PORT <n>" once it listens and serves until its standard input
closes. Every message accepted is written to OUT/<n>.eml as the server
received it (the DATA text, dot-stuffing removed) and OUT/<n>.json with the
envelope, the peer's port, the greeting (HELO or EHLO) and the login seen. Behaviours:

  plain         accepts everything
  auth          AUTH LOGIN offered without TLS (user "farmacia", password "s3nha!")
  starttls      STARTTLS with CERT/KEY; AUTH only after it
  rcpt451       answers 451 to RCPT TO
  continuation  answers RCPT TO with two lines, the second one later
  silent        never answers HELO or EHLO

--slow-data SECONDS waits that long before it answers the end of DATA.
"""
import argparse
import asyncio
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

USER, PASSWORD = b"farmacia", b"s3nha!"


class Handler:
    def __init__(self, mode, out, slow_data=0):
        self.slow_data = slow_data
        self.mode, self.out, self.count, self.logins, self.greetings = mode, out, 0, {}, {}

    async def handle_HELO(self, server, session, envelope, hostname):
        if self.mode == "silent":
            await asyncio.sleep(3600)
        session.host_name = hostname
        self.greetings[id(session)] = "HELO"
        return "250 " + server.hostname

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        if self.mode == "silent":
            await asyncio.sleep(3600)
        session.host_name = hostname
        self.greetings[id(session)] = "EHLO"
        return responses

    async def handle_RCPT(self, server, session, envelope, address, options):
        if self.mode == "rcpt451":
            return "451 4.3.0 Try again later"
        if self.mode == "continuation":
            await server.push("250-Recipient noted")
            await asyncio.sleep(0.3)
            envelope.rcpt_tos.append(address)
            return "250 OK"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        await asyncio.sleep(self.slow_data)
        self.count += 1
        base = os.path.join(self.out, str(self.count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        login = self.logins.get(id(session))
        with open(base + ".json", "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos, "peer_port": session.peer[1],
                       "login": login, "tls": session.ssl is not None,
                       "greeting": self.greetings.get(id(session))}, f)
        return "250 Message accepted"

    def authenticate(self, server, session, envelope, mechanism, auth_data):
        ok = auth_data.login == USER and auth_data.password == PASSWORD
        self.logins[id(session)] = {"user": auth_data.login.decode(), "tls": session.ssl is not None}
        return AuthResult(success=ok, handled=False)


async def serve(handler, options):
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: SMTP(handler, **options), "127.0.0.1", 0)
    print("PORT", server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode")
    parser.add_argument("out")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--slow-data", type=float, default=0)
    args = parser.parse_args()
    handler = Handler(args.mode, args.out, args.slow_data)
    options = {"hostname": "smtp.farmacia.test"}
    if args.mode in ("auth", "starttls"):
        options.update(authenticator=handler.authenticate, auth_require_tls=args.mode == "starttls")
    if args.mode == "starttls":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        options["tls_context"] = context
    asyncio.run(serve(handler, options))
    os._exit(0)


if __name__ == "__main__":
    main()
