#!/usr/bin/env python3
"""A fixture bug tracker on 127.0.0.1: Mantis, Bugzilla or FogBugz pages
recorded under data/<tracker>/, served with the tracker's own cookie after
its login, and the entries it was given kept in a state folder.

  tracker_fixture.py TRACKER PAGES STATE [--entries FILE] [--after-login 302|refresh]
                     [--no-login-marker] [--hostile KIND] [--no-length]
                     [--basic USER:PASSWORD] [--tls-dir FOLDER] [--broken PAGE]

It prints "PORT <n>" once it listens on a free port. After every request it
rewrites STATE/requests.json (method, page, query and form fields, files,
whether the login's cookie came along) and STATE/entries.json, and keeps
the raw body of request n as STATE/body-<n>.bin.
"""

import argparse
import base64
import email.parser
import email.policy
import hashlib
import http.cookies
import http.server
import json
import os
import secrets
import socketserver
import ssl
import string
import sys
import threading
import time
import urllib.parse

USER, PASSWORD = "reporter", "s3cret"

# The choices of each select, as (value, shown text).
CHOICES = {
    "mantis": {
        "project_id": [("0", "All Projects"), ("1", "Register"), ("2", "&nbsp;&nbsp;&raquo; Labels")],
        "category": [("", "(select)"), ("1", "General"), ("2", "Crashes")],
        "severity": [("10", "feature"), ("50", "minor"), ("60", "major"), ("80", "crash")],
        "reproducibility": [("10", "always"), ("30", "sometimes"), ("70", "have not tried")],
        "reporter_id": [("4", "reporter"), ("5", "ana")],
        "view_state": [("10", "public"), ("50", "private")],
        "handler_id": [("0", ""), ("5", "ana"), ("6", "bruno")],
        "priority": [("10", "none"), ("30", "normal"), ("40", "high")],
        "resolution": [("10", "open"), ("20", "fixed")],
        "status": [("10", "new"), ("50", "assigned"), ("80", "resolved"), ("90", "closed")],
    },
    "bugzilla": {
        "product": [("Register", "Register"), ("Labels", "Labels")],
        "component": [("Core", "Core"), ("Screens", "Screens")],
        "version": [("unspecified", "unspecified"), ("1.0", "1.0")],
        "rep_platform": [("All", "All"), ("PC", "PC")],
        "op_sys": [("All", "All"), ("Linux", "Linux")],
        "priority": [("P1", "P1"), ("P3", "P3")],
        "bug_severity": [("normal", "normal"), ("critical", "critical")],
        "target_milestone": [("---", "---"), ("2.0", "2.0")],
        "resolution": [("", ""), ("FIXED", "FIXED")],
    },
    "fogbugz": {
        "ixProject": [("1", "Register"), ("2", "Labels")],
        "ixArea": [("1", "Register: Misc"), ("2", "Register: Crashes"), ("3", "Labels: Misc")],
        "ixPersonAssignedTo": [("1", "Administrator"), ("5", "Ana Souza")],
        "ixCategory": [("1", "Bug"), ("2", "Feature")],
        "ixFixFor": [("1", "Undecided"), ("2", "2.0")],
        "ixPriority": [("1", "1 - Must Fix"), ("3", "3 - Must Fix")],
    },
}

BASE = {"mantis": "/mantis/", "bugzilla": "/bugzilla/", "fogbugz": "/fogbugz/"}
COOKIE = {"mantis": "MANTIS_STRING_COOKIE", "bugzilla": "Bugzilla_logincookie", "fogbugz": "fogbugz"}


def escaped(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


class Tracker:
    def __init__(self, options):
        self.options = options
        self.kind = options.tracker
        self.lock = threading.Lock()
        self.requests = []
        self.entries = []
        if options.entries:
            with open(options.entries, encoding="utf-8") as f:
                self.entries = json.load(f)
        self.token = None
        self.project = ""
        self.save()

    def save(self):
        for name, data in (("requests.json", self.requests), ("entries.json", self.entries)):
            path = os.path.join(self.options.state, name)
            with open(path + ".new", "w", encoding="utf-8") as f:
                json.dump(data, f, indent=1, ensure_ascii=False)
            os.replace(path + ".new", path)

    def page(self, name, **values):
        with open(os.path.join(self.options.pages, name), encoding="utf-8") as f:
            return string.Template(f.read()).substitute(values)

    def select(self, name, selected):
        options = []
        for value, shown in CHOICES[self.kind][name]:
            mark = ' selected="selected"' if value == selected else ""
            options.append('<option value="%s"%s>%s</option>' % (value, mark, shown))
        return "\n".join(options)

    def selects(self, entry, names):
        return {name + "_options": self.select(name, entry.get(name, "")) for name in names}

    def entry(self, number):
        for entry in self.entries:
            if str(entry["id"]) == str(number):
                return entry
        return None

    def found(self, text):
        return [e for e in self.entries if text.lower() in e["summary"].lower()]

    def add(self, entry):
        entry["id"] = max([e["id"] for e in self.entries] + [0]) + 1
        self.entries.append(entry)
        return entry


# Each tracker answers (method, document) with (status, headers, body).
class Mantis:
    TEXTS = ("summary", "description", "additional_information")
    SELECTS = ("category", "severity", "reproducibility", "reporter_id", "view_state", "handler_id", "priority",
               "resolution", "status")

    def __init__(self, tracker):
        self.t = tracker

    def login_page(self):
        return 200, {}, self.t.page("login_page.html")

    def login(self, form):
        if form.get("username") != USER or form.get("password") != PASSWORD:
            return False, self.login_page()
        target = form.get("return", "")
        if self.t.options.after_login == "refresh":
            return True, (200, {"Refresh": "0; URL=" + target}, "<html><body>Redirecting...</body></html>")
        return True, (302, {"Location": target}, "")

    def answer(self, method, document, form, files):
        t = self.t
        if document == "login_select_proj_page.php":
            name = "project" if t.options.no_login_marker else "project_id"
            return 200, {}, t.page("login_select_proj_page.html", select_name=name,
                                   project_options=t.select("project_id", ""))
        if document == "set_project.php" and method == "POST":
            t.project = form.get("project_id", "")
            return 302, {"Location": "my_view_page.php"}, ""
        if document == "my_view_page.php":
            return 200, {}, t.page("my_view_page.html", project_options=t.select("project_id", t.project))
        if document == "view_all_set.php" and method == "POST":
            t.search = form.get("search", "")
            return 302, {"Location": "view_all_bug_page.php"}, ""
        if document == "view_all_bug_page.php":
            rows = "".join('<tr><td><a href="bug_update_page.php?bug_id=%d"><img src="images/update.png"></a></td>'
                           '<td><a href="view.php?id=%d">%07d</a></td><td>%s</td></tr>\n'
                           % (e["id"], e["id"], e["id"], escaped(e["summary"]))
                           for e in t.found(getattr(t, "search", "")))
            return 200, {}, t.page("view_all_bug_page.html", rows=rows)
        if document == "bug_report_advanced_page.php":
            return 200, {}, t.page("bug_report_advanced_page.html", project_id=t.project or "1",
                                   **t.selects({"category": "", "severity": "50", "reproducibility": "70",
                                                "handler_id": "0", "priority": "30"},
                                               ("category", "severity", "reproducibility", "handler_id",
                                                "priority")))
        if document == "bug_report.php" and method == "POST":
            entry = {k: form.get(k, "") for k in ("summary", "description", "category", "severity", "priority",
                                                  "reproducibility", "handler_id", "view_state", "os")}
            entry.update({"status": "10", "reporter_id": "4", "resolution": "10", "additional_information": "",
                          "files": files})
            entry = t.add(entry)
            return 200, {}, t.page("bug_report.html", id=entry["id"])
        if document == "bug_update_page.php":
            entry = t.entry(form.get("bug_id"))
            if entry is None:
                return 200, {}, "<html><body>Issue not found.</body></html>"
            values = {k: escaped(entry.get(k, "")) for k in self.TEXTS}
            return 200, {}, t.page("bug_update_page.html", id=entry["id"], **values,
                                   **t.selects(entry, self.SELECTS))
        if document == "bug_update.php" and method == "POST":
            entry = t.entry(form.get("bug_id"))
            if entry is None:
                return 200, {}, "<html><body>Issue not found.</body></html>"
            for key in self.TEXTS + self.SELECTS:
                if key in form:
                    entry[key] = form[key]
            return 200, {}, t.page("bug_update.html", id=entry["id"])
        return 404, {}, "<html><body>Not found.</body></html>"


class Bugzilla:
    INPUTS = ("delta_ts", "longdesclength", "alias", "newcc", "cc", "qa_contact", "bug_file_loc",
              "status_whiteboard", "keywords", "requestee_type-6", "dependson", "blocked", "dup_id", "assigned_to")
    SELECTS = ("product", "component", "rep_platform", "op_sys", "version", "priority", "bug_severity",
               "target_milestone", "resolution")

    def __init__(self, tracker):
        self.t = tracker

    def login_page(self):
        return 200, {}, self.t.page("login.html")

    def login(self, form):
        if form.get("Bugzilla_login") != USER or form.get("Bugzilla_password") != PASSWORD:
            return False, self.login_page()
        return True, self.enter_bug(form.get("project", ""))

    def enter_bug(self, product):
        return 200, {}, self.t.page("enter_bug.html", product=escaped(product),
                                    **self.t.selects({"version": "unspecified", "component": "Core",
                                                      "rep_platform": "All", "op_sys": "Linux", "priority": "P3",
                                                      "bug_severity": "normal", "target_milestone": "---"},
                                                     self.SELECTS[1:8]))

    def answer(self, method, document, form, files):
        t = self.t
        if document == "buglist.cgi":
            rows = "".join('<tr><td><a href="show_bug.cgi?id=%d">%d</a></td><td>%s</td></tr>\n'
                           % (e["id"], e["id"], escaped(e["summary"])) for e in t.found(form.get("content", "")))
            return 200, {}, t.page("buglist.html", rows=rows)
        if document == "enter_bug.cgi":
            return self.enter_bug(form.get("product", ""))
        if document == "post_bug.cgi" and method == "POST":
            entry = {k: form.get(k, "") for k in self.SELECTS + self.INPUTS}
            entry.update({"summary": form.get("short_desc", ""), "comment": form.get("comment", ""),
                          "closed": False, "files": [], "fields": form})
            entry = t.add(entry)
            return 200, {}, t.page("post_bug.html", id=entry["id"])
        if document == "attachment.cgi" and method == "POST":
            entry = t.entry(form.get("bugid"))
            if entry is None:
                return 200, {}, "<html><body>Invalid bug id.</body></html>"
            entry["files"] += files
            return 200, {}, t.page("attachment.html", id=entry["id"])
        if document == "show_bug.cgi":
            entry = t.entry(form.get("id"))
            if entry is None:
                return 200, {}, "<html><body>Bug not found.</body></html>"
            values = {k.replace("-", "_"): escaped(entry.get(k, "")) for k in self.INPUTS}
            knob = '<input type="radio" name="knob" value="reopen">' if entry.get("closed") else ""
            return 200, {}, t.page("show_bug.html", id=entry["id"], short_desc=escaped(entry["summary"]),
                                   comment=escaped(entry.get("comment", "")), reopen=knob, **values,
                                   **t.selects(entry, self.SELECTS))
        if document == "process_bug.cgi" and method == "POST":
            entry = t.entry(form.get("id"))
            if entry is None:
                return 200, {}, "<html><body>Bug not found.</body></html>"
            entry["summary"] = form.get("short_desc", entry["summary"])
            return 200, {}, t.page("process_bug.html", id=entry["id"])
        return 404, {}, "<html><body>Not found.</body></html>"


class FogBugz:
    INPUTS = ("dtTimeStamp", "ixBugEventLatest", "ixPersonLastOwner", "ixDiscussTopic", "ixScreenshot",
              "sDueDate", "sDueTime", "hrsCurrEstNew", "hrsElapsedNew")
    SELECTS = ("ixProject", "ixArea", "ixPersonAssignedTo", "ixCategory", "ixFixFor", "ixPriority")

    def __init__(self, tracker):
        self.t = tracker

    def login_page(self):
        return 200, {}, self.t.page("logon.html")

    def login(self, form):
        if form.get("pre") != "preLogon":
            return False, self.login_page()
        if form.get("sPerson") != USER or form.get("sPassword") != PASSWORD:
            return False, self.login_page()
        return True, (200, {}, self.t.page("home.html"))

    def edit_page(self, entry, command):
        values = {k: escaped(entry.get(k, "")) for k in self.INPUTS}
        notes = ('<a href="default.asp?pg=pgEditReleaseNotes&amp;ixBug=%s">Release Notes</a>' % entry["id"]
                 if entry.get("closed") else "")
        return 200, {}, self.t.page("edit_bug.html", command=command, ixBug=entry["id"],
                                    sTitle=escaped(entry.get("summary", "")), release_notes=notes, **values,
                                    **self.t.selects(entry, self.SELECTS))

    def answer(self, method, document, form, files):
        t = self.t
        if document != "default.asp":
            return 404, {}, "<html><body>Not found.</body></html>"
        if form.get("pre") == "preSearch":
            rows = "".join('<tr><td><a href="default.asp?pg=pgEditBug&amp;command=view&amp;ixBug=%d">%d</a></td>'
                           '<td>%s</td></tr>\n' % (e["id"], e["id"], escaped(e["summary"]))
                           for e in t.found(form.get("searchFor", "")))
            return 200, {}, t.page("list.html", searchFor=urllib.parse.quote(form.get("searchFor", "")), rows=rows)
        if form.get("pre") == "preSubmitBug" and method == "POST":
            if form.get("command") == "new":
                entry = {k: form.get(k, "") for k in self.INPUTS + self.SELECTS}
                entry.update({"summary": form.get("sTitle", ""), "sEvent": form.get("sEvent", ""),
                              "closed": False, "files": files})
                entry = t.add(entry)
            else:
                entry = t.entry(form.get("ixBug"))
                if entry is None:
                    return 200, {}, "<html><body>Case not found.</body></html>"
                entry["summary"] = form.get("sTitle", entry["summary"])
            return 200, {}, t.page("submitted.html", ixBug=entry["id"])
        if form.get("pg") == "pgEditBug" and form.get("command") == "new":
            return self.edit_page({"id": 0, "ixPersonAssignedTo": "1", "ixCategory": "1", "ixFixFor": "1",
                                   "dtTimeStamp": "2026-12-13T10:00:00Z"}, "new")
        if form.get("pg") == "pgEditBug" and form.get("command") == "edit":
            entry = t.entry(form.get("ixBug"))
            if entry is None:
                return 200, {}, "<html><body>Case not found.</body></html>"
            return self.edit_page(entry, "edit")
        return 200, {}, t.page("home.html")


HOSTILE = ("truncated", "nested", "flood", "loop", "silent", "endless")


def hostile_body(kind):
    if kind == "nested":
        return "<html><body>" + "<div><b><i>" * 400000 + "</body></html>"
    if kind == "flood":
        return "<html><body><textarea name=x>" + "&amp;&#65;&eacute;&bogus" * 300000 + "</textarea></body></html>"
    return ""


def make_handler(tracker, site):
    options = tracker.options

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0" if options.no_length else "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_GET(self):
            self.serve()

        def do_POST(self):
            self.serve()

        def read_form(self, raw):
            url = urllib.parse.urlsplit(self.path)
            fields = urllib.parse.parse_qsl(url.query, keep_blank_values=True, errors="replace")
            files = []
            ctype = self.headers.get("Content-Type", "")
            if self.command == "POST" and ctype.startswith("application/x-www-form-urlencoded"):
                fields += urllib.parse.parse_qsl(raw.decode("latin-1"), keep_blank_values=True, encoding="utf-8",
                                                 errors="replace")
            elif self.command == "POST" and ctype.startswith("multipart/form-data"):
                message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
                    b"Content-Type: " + ctype.encode() + b"\r\n\r\n" + raw)
                for part in message.iter_parts():
                    name = part.get_param("name", header="content-disposition")
                    filename = part.get_param("filename", header="content-disposition")
                    payload = part.get_payload(decode=True) or b""
                    if filename is None:
                        fields.append((name, payload.decode("utf-8", "replace")))
                    else:
                        files.append({"name": name, "filename": filename, "size": len(payload),
                                      "sha256": hashlib.sha256(payload).hexdigest()})
            return url, fields, files

        def serve(self):
            if options.hostile == "silent":
                time.sleep(3600)
                return
            length = int(self.headers.get("Content-Length", "0") or 0)
            raw = self.rfile.read(length) if length else b""
            url, fields, files = self.read_form(raw)
            if not url.path.startswith(BASE[options.tracker]):
                return self.reply(404, {}, "")
            document = url.path[len(BASE[options.tracker]):]
            cookies = http.cookies.SimpleCookie(self.headers.get("Cookie", ""))
            with tracker.lock:
                morsel = cookies.get(COOKIE[options.tracker])
                cookie_ok = tracker.token is not None and morsel is not None and morsel.value == tracker.token
                number = len(tracker.requests)
                with open(os.path.join(options.state, "body-%d.bin" % number), "wb") as f:
                    f.write(raw)
                tracker.requests.append({"method": self.command, "page": document, "query": url.query,
                                         "fields": fields, "files": files, "cookie": cookie_ok,
                                         "authorization": self.headers.get("Authorization", ""),
                                         "agent": self.headers.get("User-Agent", ""),
                                         "via": self.headers.get("Via", ""),
                                         "content_type": self.headers.get("Content-Type", "")})
                tracker.save()
                if options.basic and self.headers.get("Authorization", "") != "Basic " + options.basic_token:
                    return self.reply(401, {"WWW-Authenticate": 'Basic realm="tracker"'}, "")
                form = dict(fields)
                is_login = (document, self.command) in (("login.php", "POST"), ("enter_bug.cgi", "POST")) or (
                    options.tracker == "fogbugz" and form.get("pre") == "preLogon")
                if options.hostile:
                    return self.hostile(document)
                if document == options.broken:
                    return self.reply(404, {}, "<html><body>Not found.</body></html>")
                if is_login:
                    ok, answer = site.login(form)
                    headers = dict(answer[1])
                    if ok:
                        tracker.token = secrets.token_hex(8)
                        headers["Set-Cookie"] = "%s=%s; path=%s; HttpOnly" % (
                            COOKIE[options.tracker], tracker.token, BASE[options.tracker])
                    answer = (answer[0], headers, answer[2])
                elif not cookie_ok:
                    answer = site.login_page()
                else:
                    answer = site.answer(self.command, document, form, files)
                tracker.save()
            self.reply(*answer)

        def hostile(self, document):
            kind = options.hostile
            if kind == "loop":
                return self.reply(302, {"Location": document}, "")
            if kind == "truncated":
                body = b"<html><body><form><input name=\"project_id\" value=\"1"
                self.send_response(200)
                self.send_header("Content-Length", str(len(body) + 5000))
                self.end_headers()
                self.wfile.write(body)
                self.wfile.flush()
                self.close_connection = True
                return
            if kind == "endless":
                self.send_response(200)
                self.send_header("Connection", "close")
                self.end_headers()
                chunk = b"<div>" * 20000
                try:
                    while True:
                        self.wfile.write(chunk)
                except OSError:
                    pass
                self.close_connection = True
                return
            return self.reply(200, {}, hostile_body(kind))

        def reply(self, status, headers, body):
            data = body.encode("utf-8")
            self.send_response(status)
            for name, value in headers.items():
                self.send_header(name, value)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            if options.no_length:
                self.send_header("Connection", "close")
                self.close_connection = True
            else:
                self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

    return Handler


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tracker", choices=sorted(BASE))
    parser.add_argument("pages")
    parser.add_argument("state")
    parser.add_argument("--entries")
    parser.add_argument("--after-login", default="302", choices=("302", "refresh"))
    parser.add_argument("--no-login-marker", action="store_true")
    parser.add_argument("--hostile", choices=HOSTILE)
    parser.add_argument("--no-length", action="store_true")
    parser.add_argument("--basic")
    parser.add_argument("--tls-dir")
    parser.add_argument("--broken", help="a page answered with 404")
    options = parser.parse_args()
    options.basic_token = base64.b64encode(options.basic.encode()).decode() if options.basic else ""
    tracker = Tracker(options)
    site = {"mantis": Mantis, "bugzilla": Bugzilla, "fogbugz": FogBugz}[options.tracker](tracker)
    server = Server(("127.0.0.1", 0), make_handler(tracker, site))
    if options.tls_dir:
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
        from http_fixture import make_certificates
        make_certificates(options.tls_dir, expired=False)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(options.tls_dir, "server.pem"), os.path.join(options.tls_dir, "server.key"))
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
