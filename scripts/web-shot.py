#!/usr/bin/python3
"""Loads the browser build's page in headless Chromium and saves a screenshot.

Usage: scripts/web-shot.py URL OUT.png [--wait SECONDS] [--size 1024x768] [--tap X,Y ...]

Each --tap clicks the page at X,Y (CSS pixels), then waits again. Each
--eval prints the value of a JavaScript expression at the end.

Prints the page's console. Exits 1 if the page threw, the game aborted or
never started. Needs Debian's chromium and python3-websocket.
"""
import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

try:
    import websocket
except ImportError:
    sys.exit("web-shot: needs Debian's python3-websocket (apt-get install python3-websocket chromium)")


class Page:
    def __init__(self, ws):
        self.ws = ws
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        self.ws.settimeout(30)
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self.events.append(msg)

    def pump(self, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.ws.settimeout(max(0.05, end - time.monotonic()))
            try:
                self.events.append(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")


def console_lines(events):
    lines, failed = [], False
    for e in events:
        if e.get("method") == "Runtime.consoleAPICalled":
            args = e["params"]["args"]
            lines.append(e["params"]["type"] + ": " + " ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif e.get("method") == "Runtime.exceptionThrown":
            d = e["params"]["exceptionDetails"]
            lines.append("exception: " + d.get("exception", {}).get("description", d.get("text", "")))
            failed = True
    return lines, failed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("url")
    ap.add_argument("out")
    ap.add_argument("--wait", type=float, default=3.0, help="seconds to run after the game starts")
    ap.add_argument("--size", default="1024x768")
    ap.add_argument("--tap", action="append", default=[], help="X,Y to click, in order")
    ap.add_argument("--eval", action="append", default=[], help="JavaScript to print the value of")
    args = ap.parse_args()
    width, height = (int(v) for v in args.size.split("x"))

    if not shutil.which("chromium"):
        sys.exit("web-shot: needs Debian's chromium (apt-get install chromium)")
    profile = tempfile.mkdtemp(prefix="crustling-chromium-")
    chrome = subprocess.Popen(
        ["chromium", "--headless=new", "--no-sandbox", "--remote-debugging-port=0", f"--user-data-dir={profile}",
         "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--no-first-run", "--autoplay-policy=no-user-gesture-required", f"--window-size={width},{height}",
         "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        port_file = os.path.join(profile, "DevToolsActivePort")
        for _ in range(200):
            if os.path.exists(port_file) and open(port_file).read().strip():
                break
            time.sleep(0.05)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        target = next(t for t in targets if t["type"] == "page")
        page = Page(websocket.create_connection(target["webSocketDebuggerUrl"], suppress_origin=True))
        page.call("Runtime.enable")
        page.call("Page.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1, mobile=False)
        page.call("Page.navigate", url=args.url)
        started = False
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            page.pump(0.25)
            if page.evaluate("typeof Module !== 'undefined' && Module.calledRun === true"):
                started = True
                break
            if page.evaluate("typeof ABORT !== 'undefined' && ABORT"):
                break
        if started:
            page.pump(args.wait)
            for tap in args.tap:
                x, y = (float(v) for v in tap.split(","))
                # SDL takes a button's position from the last move, as a real pointer makes one.
                page.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
                page.pump(0.05)
                for kind in ("mousePressed", "mouseReleased"):
                    page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
                    page.pump(0.1)
                page.pump(args.wait)
        aborted = bool(page.evaluate("typeof ABORT !== 'undefined' && ABORT"))
        values = [(e, page.evaluate(e)) for e in args.eval]
        shot = page.call("Page.captureScreenshot", format="png")
        with open(args.out, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
        lines, threw = console_lines(page.events)
        for line in lines:
            print(line)
        for expression, value in values:
            print(f"{expression} = {json.dumps(value)}")
        if not started or aborted or threw:
            print("web-shot: the game " + ("never started" if not started else "aborted or threw"), file=sys.stderr)
            return 1
        print(f"web-shot: {args.out}")
        return 0
    finally:
        chrome.terminate()
        try:
            chrome.wait(10)
        except subprocess.TimeoutExpired:
            chrome.kill()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
