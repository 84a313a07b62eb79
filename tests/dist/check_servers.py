#!/usr/bin/env python3
"""Serves an unpacked web bundle with nginx, Apache and Caddy, each set up by the lines its README.txt
gives, and checks what browsers get: the .gz in place of the file with its own type and gzip as
the encoding, the plain file to a browser that takes no gzip, the policy header and Cache-Control.
Usage: check_servers.py BUNDLE-FOLDER   (as root; the folder's path must be readable by all)"""
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request
from pathlib import Path

SITE = "/var/www/calyx"


def snippet(readme, server):
    """The indented lines after the paragraph that starts with the server's name."""
    found = re.search(rf"^{server} \([^\n]*(?:\n[^\n]+)*\n\n((?:  [^\n]*\n)+)", readme, re.M)
    if not found:
        raise SystemExit(f"check_servers: README.txt gives no lines for {server}")
    return "".join(line[2:] + "\n" for line in found.group(1).splitlines())


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def nginx(lines, port, work):
    conf = work / "nginx.conf"
    conf.write_text(f"""daemon off;
pid {work}/nginx.pid;
error_log {work}/error.log;
events {{}}
http {{
  include /etc/nginx/mime.types;
  access_log off;
  client_body_temp_path {work};
  server {{
    listen 127.0.0.1:{port};
{lines}
  }}
}}
""")
    return ["nginx", "-c", str(conf), "-p", str(work)]


def apache(lines, port, work):
    modules = "mpm_event authz_core mime rewrite headers alias filter deflate"
    loads = "".join(f"LoadModule {m}_module /usr/lib/apache2/modules/mod_{m}.so\n" for m in modules.split())
    conf = work / "apache.conf"
    # Debian's own mime and deflate settings: the .gz must not be compressed twice or typed as gzip.
    conf.write_text(f"""{loads}ServerName localhost
Listen 127.0.0.1:{port}
PidFile {work}/apache.pid
ErrorLog {work}/error.log
Mutex file:{work}
User www-data
Group www-data
Include /etc/apache2/mods-available/mime.conf
Include /etc/apache2/mods-available/deflate.conf
{lines}""")
    return ["apache2", "-X", "-f", str(conf)]


def caddy(lines, port, work):
    conf = work / "Caddyfile"
    conf.write_text("{\n  admin off\n  auto_https off\n  storage file_system " + str(work) + "\n}\n"
                    + lines.replace("example.com", f"http://127.0.0.1:{port}", 1))
    return ["caddy", "run", "--adapter", "caddyfile", "--config", str(conf)]


def fetch(port, name, gzip_ok):
    headers = {"Accept-Encoding": "gzip"} if gzip_ok else {}
    request = urllib.request.Request(f"http://127.0.0.1:{port}/calyx/{name}", headers=headers)
    with urllib.request.urlopen(request, timeout=5) as response:
        return response.headers, response.read()


def check(port, bundle):
    faults = []
    for name, kind in (("calyx.wasm", "application/wasm"), ("calyx.js", "javascript"),
                       ("index.html", "text/html"), ("page.css", "text/css")):
        plain = (bundle / name).read_bytes()
        headers, body = fetch(port, name, True)
        if body != (bundle / f"{name}.gz").read_bytes():
            faults.append(f"{name}, to a browser that takes gzip, is not {name}.gz as it is")
        if headers.get("Content-Encoding") != "gzip":
            faults.append(f"{name}.gz comes with Content-Encoding {headers.get('Content-Encoding')}")
        if kind not in (headers.get("Content-Type") or ""):
            faults.append(f"{name}.gz comes as {headers.get('Content-Type')}, not {kind}")
        if "Accept-Encoding" not in (headers.get("Vary") or ""):
            faults.append(f"{name}.gz comes without Vary: Accept-Encoding")
        headers, body = fetch(port, name, False)
        if body != plain or headers.get("Content-Encoding"):
            faults.append(f"{name}, to a browser without gzip, is not the plain file")
    headers, body = fetch(port, "favicon.ico", True)
    if body != (bundle / "favicon.ico").read_bytes() or headers.get("Content-Encoding"):
        faults.append("favicon.ico, which has no .gz, is not served as it is")
    headers, _ = fetch(port, "index.html", True)
    if "frame-ancestors 'self'" not in (headers.get("Content-Security-Policy") or ""):
        faults.append(f"index.html's policy header: {headers.get('Content-Security-Policy')}")
    if headers.get("Cache-Control") != "no-cache":
        faults.append(f"index.html's Cache-Control: {headers.get('Cache-Control')}")
    return faults


def serve(server, make, readme, bundle):
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        port = free_port()
        command = make(snippet(readme, server).replace(SITE, str(bundle)), port, work)
        log = open(work / "server.log", "w")
        env = dict(os.environ, HOME=str(work), XDG_DATA_HOME=str(work), XDG_CONFIG_HOME=str(work))
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=env)
        try:
            for _ in range(100):
                try:
                    fetch(port, "favicon.ico", False)
                    break
                except (urllib.error.URLError, ConnectionError):
                    if process.poll() is not None:
                        break
                    time.sleep(0.1)
            try:
                return check(port, bundle)
            except (urllib.error.URLError, ConnectionError) as failure:
                logs = "".join(p.read_text(errors="replace") for p in work.glob("*.log"))
                return [f"no answer ({failure}): {logs.strip()}"]
        finally:
            process.terminate()
            process.wait(timeout=10)
            log.close()


def main(argv):
    if len(argv) != 2:
        raise SystemExit(__doc__)
    bundle = Path(argv[1]).resolve()
    readme = (bundle / "README.txt").read_text(encoding="utf-8")
    faults = []
    for server, make, program in (("nginx", nginx, "nginx"), ("Apache", apache, "apache2"), ("Caddy", caddy, "caddy")):
        if not shutil.which(program):
            faults.append(f"{server}: {program} is missing (scripts/install-deps.sh installs it)")
            continue
        faults += [f"{server}: {fault}" for fault in serve(server, make, readme, bundle)]
    for fault in faults:
        print(f"check_servers: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
