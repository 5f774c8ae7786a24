"""Drives the browser build in headless Chromium through the DevTools protocol.

Site serves build-web/site/ (plus files a test adds) on a free localhost port;
Browser starts Chromium on a new empty profile; Page is one tab: navigate,
evaluate, wait for a condition, touches, mouse, keys, screenshots, the network
off and reloads. Every console line is kept, and an uncaught page error fails
the test that made it (Page.check_errors, called by WebTestCase's tearDown).
"""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import unittest
import urllib.request

import websocket

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SITE = os.environ.get("CRUSTLING_WEB_SITE", os.path.join(ROOT, "build-web", "site"))
NATIVE = os.environ.get("CRUSTLING_NATIVE", os.path.join(ROOT, "build", "crustling"))
ASSETS = os.environ.get("CRUSTLING_NATIVE_ASSETS", os.path.join(ROOT, "build", "assets"))

DESIGN_W, DESIGN_H = 1024, 768


# What DevTools answers when an evaluation's page went away under it.
NAVIGATING = ("Inspected target navigated or closed", "Execution context was destroyed",
              "Cannot find context with specified id")


class PageError(AssertionError):
    pass


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json", ".txt": "text/plain"}

    def __init__(self, *args, site=None, **kwargs):
        self.site = site
        super().__init__(*args, directory=site.root, **kwargs)

    def do_GET(self):
        self.site.requests.append(self.path)
        extra = self.site.extras.get(self.path.split("?")[0].lstrip("/"))
        if extra is None:
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(extra)))
        self.end_headers()
        self.wfile.write(extra)

    def end_headers(self):
        # Tests reload often: let the page and its service worker decide what is cached.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class Site:
    """The built page on http://127.0.0.1:PORT/; `add(name, text)` serves one more file."""

    def __init__(self, root=SITE):
        self.root = root
        if not os.path.exists(os.path.join(root, "index.html")):
            raise unittest.SkipTest(f"no browser build at {root} (scripts/web.sh build)")
        self.extras = {}
        self.requests = []
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(_Handler, site=self))
        self.server.daemon_threads = True
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path}"

    def add(self, name, text):
        self.extras[name] = text.encode() if isinstance(text, str) else text

    def stop(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


def find_chromium():
    chromium = os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        raise unittest.SkipTest("no chromium on PATH and $CHROMIUM unset")
    return chromium


class Browser:
    """Headless Chromium on a new, empty profile, removed again by close()."""

    def __init__(self, width=DESIGN_W, height=DESIGN_H, extra_args=(), cpus=None):
        self.profile = tempfile.mkdtemp(prefix="crustling-chromium-")
        args = [find_chromium(), "--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
                f"--window-size={width},{height}", "--autoplay-policy=no-user-gesture-required",
                *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        if cpus:
            args = ["taskset", "-c", cpus, *args]
        self.size = (width, height)
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while True:
            if os.path.exists(port_file):
                with open(port_file) as f:
                    lines = f.read().split()
                if lines:
                    self.port = int(lines[0])
                    break
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.close()
                raise RuntimeError("chromium did not start its DevTools server")
            time.sleep(0.05)

    def page(self, console=True):
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json"))
        target = next(t for t in targets if t["type"] == "page")
        return Page(websocket.create_connection(target["webSocketDebuggerUrl"], suppress_origin=True), self.size, console)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, ws, size, console=True):
        self.ws = ws
        self.next_id = 0
        self.console = []  # "type: text" lines, in order
        self.errors = []  # uncaught exceptions and failed loads
        self.touch_on = False
        # Without the console, the page's lines are not sent here (a benchmark's choice).
        if console:
            self.call("Runtime.enable")
            self.call("Log.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1], deviceScaleFactor=1,
                  mobile=False)

    # The protocol.

    def _event(self, msg):
        method, params = msg.get("method"), msg.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append(f"{params['type']}: {text}")
        elif method == "Runtime.exceptionThrown":
            d = params["exceptionDetails"]
            self.errors.append("exception: " + d.get("exception", {}).get("description", d.get("text", "")))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            entry = params["entry"]
            self.console.append(f"log error: {entry.get('text')} {entry.get('url', '')}")

    def call(self, method, timeout=60, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            self.ws.settimeout(max(0.01, deadline - time.monotonic()))
            try:
                msg = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                raise TimeoutError(f"{method}: no answer in {timeout} s") from None
            if msg.get("id") == my_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self._event(msg)

    def pump(self, seconds):
        """Lets the page run, taking in its events."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            self.ws.settimeout(left)
            try:
                self._event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                return

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in result:
            d = result["exceptionDetails"]
            raise PageError(f"{expression}: " + d.get("exception", {}).get("description", d.get("text", "")))
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout=30, poll=0.05, what=None):
        """Waits until the expression (or the promise it gives) is truthy and returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(
                    f"(async () => {{ try {{ return await ({expression}); }} catch (e) {{ return null; }} }})()",
                    await_promise=True)
                aborted = not value and self.evaluate("typeof ABORT !== 'undefined' && ABORT === true")
            except RuntimeError as e:
                # A navigation in progress drops the page an evaluation ran in: not yet.
                if not any(text in str(e) for text in NAVIGATING):
                    raise
                value = aborted = None
            if value:
                return value
            self.check_errors()
            if aborted:
                raise PageError(f"the game aborted while waiting for {what or expression}\n" + self.log())
            if time.monotonic() > deadline:
                raise TimeoutError(f"{what or expression}: not true after {timeout} s\n" + self.log())
            self.pump(poll)

    def check_errors(self):
        if self.errors:
            raise PageError("the page threw:\n" + "\n".join(self.errors) + "\n" + self.log())

    def log(self, last=40):
        return "\n".join(self.console[-last:])

    # Loading.

    # The document being left is marked, so that waits after a navigation or a
    # reload never see the old page's values.
    def _mark_leaving(self):
        try:
            self.evaluate("window.__leaving = true")
        except PageError:
            pass

    def navigate(self, url):
        self._mark_leaving()
        self.call("Page.navigate", url=url)

    def reload(self):
        self._mark_leaving()
        self.call("Page.reload", ignoreCache=False)

    def offline(self, off=True):
        self.call("Network.enable")
        self.call("Network.emulateNetworkConditions", offline=off, latency=0, downloadThroughput=-1,
                  uploadThroughput=-1)

    def open_game(self, url, timeout=60):
        """Navigates and waits for the game's first frame."""
        self.navigate(url)
        self.wait_for_game(timeout)

    def wait_for_game(self, timeout=60):
        self.wait_for("!window.__leaving && window.crustling && crustling.ready === true", timeout,
                      what="the game's first frame")

    # The game's hooks (window.crustling).

    def scene(self):
        return self.evaluate("crustling.scene()")

    def dump(self):
        return json.loads(self.evaluate("crustling.dump()"))

    def frames(self):
        return self.evaluate("crustling.frames")

    def frame_work(self):
        """Milliseconds of wasm work of each frame since the last call."""
        return self.evaluate("crustling.frameWork()")

    def wait_frames(self, n=1, timeout=10):
        start = self.frames()
        self.wait_for(f"crustling.frames >= {start + n}", timeout, poll=0.005, what=f"{n} more frames")

    def read_file(self, path):
        return self.evaluate(f"crustling.readFile({json.dumps(path)})")

    def write_file(self, path, text):
        """Writes the file and waits for its sync to IndexedDB."""
        before = self.evaluate("crustling.synced")
        self.evaluate(f"crustling.writeFile({json.dumps(path)}, {json.dumps(text)})", await_promise=True)
        self.wait_for(f"crustling.synced > {before}", 10, what=f"the sync after writing {path}")

    def wait_synced_quiet(self, quiet=0.5, timeout=20):
        """Waits until the writable folder has been synced and no sync has finished for `quiet` s."""
        self.wait_for("crustling.synced > 0", timeout, what="a sync of the writable folder")
        deadline = time.monotonic() + timeout
        last, since = self.evaluate("crustling.synced"), time.monotonic()
        while time.monotonic() - since < quiet:
            if time.monotonic() > deadline:
                raise TimeoutError("the writable folder kept syncing")
            self.pump(0.05)
            now = self.evaluate("crustling.synced")
            if now != last:
                last, since = now, time.monotonic()

    def read_binary(self, path):
        """A file of the page's files by its path, through emscripten's FS (None if missing)."""
        data = self.evaluate(
            "(() => { try { const b = FS.readFile(" + json.dumps(path) + "); let s = '';"
            " for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode(...b.subarray(i, i + 8192));"
            " return btoa(s); } catch (e) { return null; } })()")
        return None if data is None else base64.b64decode(data)

    def cwd_path(self, name):
        """Where a relative file name of a script lands in the page's files."""
        return self.evaluate("FS.cwd().replace(/\\/$/, '')") + "/" + name

    # Input, in the game's design units (origin at the bottom left) or CSS pixels.

    def design_to_css(self, x, y):
        r = self.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                          " return [r.left, r.top, r.width, r.height]; })()")
        return r[0] + x * r[2] / DESIGN_W, r[1] + (DESIGN_H - y) * r[3] / DESIGN_H

    def touch(self, kind, x, y, design=True):
        """kind: touchStart, touchMove or touchEnd."""
        if not self.touch_on:
            self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
            self.touch_on = True
        cx, cy = self.design_to_css(x, y) if design else (x, y)
        points = [] if kind == "touchEnd" else [{"x": cx, "y": cy, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def touch_drag(self, x1, y1, x2, y2, steps=12):
        """A finger down, moved over `steps` frames, and up, one frame apart."""
        self.touch("touchStart", x1, y1)
        self.wait_frames(2)
        for i in range(1, steps + 1):
            self.touch("touchMove", x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps)
            self.wait_frames(1)
        self.wait_frames(2)
        self.touch("touchEnd", x2, y2)
        self.wait_frames(2)

    def tap(self, x, y):
        self.touch_drag(x, y, x, y, steps=1)

    def click(self, x, y, design=True):
        cx, cy = self.design_to_css(x, y) if design else (x, y)
        # SDL takes a button's position from the last move, as a real pointer makes one.
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=cx, y=cy)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=cx, y=cy, button="left", clickCount=1)
            self.pump(0.05)

    def key(self, key, code, key_code):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code, windowsVirtualKeyCode=key_code)
            self.pump(0.05)

    # Pictures.

    def screenshot(self, clip=None):
        """PNG bytes of the viewport, or of clip = (x, y, w, h) in CSS pixels."""
        params = {"format": "png"}
        if clip:
            params["clip"] = {"x": clip[0], "y": clip[1], "width": clip[2], "height": clip[3], "scale": 1}
        return base64.b64decode(self.call("Page.captureScreenshot", **params)["data"])

    def close(self):
        try:
            self.ws.close()
        except OSError:
            pass


class WebTestCase(unittest.TestCase):
    """A served site, a new browser and its page for every test."""

    browser_args = ()

    def setUp(self):
        self.site = Site()
        self.addCleanup(self.site.stop)
        self.browser = Browser(extra_args=self.browser_args)
        self.addCleanup(self.browser.close)
        self.page = self.browser.page()
        self.addCleanup(self.page.close)

    def tearDown(self):
        outcome = getattr(self, "_outcome", None)
        failed = outcome is not None and not outcome.success
        if failed and self.page.console:
            print(f"\n--- page console of {self.id()} ---\n{self.page.log(80)}")
        if not failed:
            self.page.check_errors()
