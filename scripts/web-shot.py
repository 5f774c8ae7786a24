#!/usr/bin/python3
"""Loads the browser build's page in headless Chromium and saves a screenshot.

Usage: scripts/web-shot.py URL OUT.png [--wait SECONDS] [--size 1024x768] [--tap X,Y ...]
                          [--do ACTION ...] [--eval JS ...]

Each --tap clicks the page at X,Y (CSS pixels), then waits again. Then each
--do runs in order: tap:X,Y (the mouse), touch:X,Y (a finger), key:NAME
(Escape, Backspace, F11), wait:SECONDS, eval:JS (prints its value),
hide and show (the tab's visibility, as the page sees it), offline, online,
reload (the same profile: its storage and service worker stay), shot:FILE.
Each --eval prints the value of a JavaScript expression at the end.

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


KEYS = {"Escape": 27, "Backspace": 8, "F11": 122}


def wait_started(page, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        page.pump(0.25)
        if page.evaluate("typeof Module !== 'undefined' && Module.calledRun === true"):
            return True
        if page.evaluate("typeof ABORT !== 'undefined' && ABORT"):
            return False
    return False


def act(page, action, wait):
    kind, _, arg = action.partition(":")
    if kind == "tap":
        x, y = (float(v) for v in arg.split(","))
        page.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        page.pump(0.05)
        for t in ("mousePressed", "mouseReleased"):
            page.call("Input.dispatchMouseEvent", type=t, x=x, y=y, button="left", clickCount=1)
            page.pump(0.1)
    elif kind == "touch":
        x, y = (float(v) for v in arg.split(","))
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        page.pump(0.1)
        page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        page.pump(0.1)
    elif kind == "key":
        code = KEYS.get(arg, 0)
        for t in ("rawKeyDown", "keyUp"):
            page.call("Input.dispatchKeyEvent", type=t, key=arg, code=arg, windowsVirtualKeyCode=code)
            page.pump(0.05)
    elif kind == "wait":
        page.pump(float(arg))
        return
    elif kind == "eval":
        print(f"{arg} = {json.dumps(page.evaluate(arg))}")
        return
    elif kind in ("hide", "show"):
        hidden = "true" if kind == "hide" else "false"
        page.evaluate("Object.defineProperty(document, 'hidden', {configurable: true, get: () => %s});"
                      "document.dispatchEvent(new Event('visibilitychange'))" % hidden)
    elif kind in ("offline", "online"):
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", offline=kind == "offline", latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)
        return
    elif kind == "reload":
        page.call("Page.reload", ignoreCache=False)
        if not wait_started(page):
            print("web-shot: the game did not start again", file=sys.stderr)
    elif kind == "shot":
        with open(arg, "wb") as f:
            f.write(base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"]))
        return
    else:
        sys.exit(f"web-shot: unknown action {action}")
    page.pump(wait)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("url")
    ap.add_argument("out")
    ap.add_argument("--wait", type=float, default=3.0, help="seconds to run after the game starts")
    ap.add_argument("--size", default="1024x768")
    ap.add_argument("--tap", action="append", default=[], help="X,Y to click, in order")
    ap.add_argument("--do", action="append", default=[], help="an action, in order (see above)")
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
        started = wait_started(page)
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
            for action in args.do:
                act(page, action, args.wait)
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
