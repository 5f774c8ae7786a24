"""Plays the page with DevTools touches, deciding each one from what the scene
shows (names, pictures, boxes), as a child looking at the screen would."""
import time

from scene import View, same_place


def look(page):
    return View(page.dump())


def wait_settled(page, name, timeout=20):
    """Waits until the node is on the screen and holds still for a few frames."""
    deadline = time.monotonic() + timeout
    before = look(page).find(name)
    while True:
        page.wait_frames(3)
        now = look(page).find(name)
        if now is not None and now.on_screen() and same_place(before, now):
            return now
        if time.monotonic() > deadline:
            raise TimeoutError(f"{name} did not settle on the screen in {timeout} s\n" + page.log())
        before = now


def tap_node(page, name, leads_to, tries=3):
    """Taps the settled node until the scene named `leads_to` runs."""
    for _ in range(tries):
        node = wait_settled(page, name)
        page.tap(*node.centre())
        try:
            page.wait_for(f"crustling.scene() === {leads_to!r}", timeout=3)
            return
        except TimeoutError:
            pass
    raise AssertionError(f"tapping {name} {tries} times did not open {leads_to}\n" + page.log())


def play_level_1(page, timeout=120):
    """Drags what the hint panel asks for from the shelves into the basket until Next shows.
    Returns the number of drags."""
    deadline = time.monotonic() + timeout
    drags = 0
    previous = None
    while time.monotonic() < deadline:
        page.wait_frames(3)
        v = look(page)
        nxt = v.find("Next_Btn")
        if nxt is not None and nxt.on_screen():
            return drags
        wanted, panel, shelf = v.find("Hint_Thumb"), v.find("Hint_Panel"), v.find("Shelf_Layer")
        basket = v.find("Basket_Up")
        settled = previous is not None and all(
            same_place(previous.find(n), v.find(n)) for n in ("Hint_Thumb", "Hint_Panel", "Shelf_Layer"))
        previous = v
        if not (wanted and wanted.on_screen() and panel and shelf and basket and basket.on_screen() and settled):
            continue
        items = [n for n in v.children(shelf) if n.picture == wanted.picture and n.on_screen()]
        if not items:
            raise AssertionError(f"no {wanted.picture} on the shelves in view")
        item = items[-1]  # drawn last, so on top
        page.touch_drag(*pick_point(v, shelf, item), *basket.centre())
        drags += 1
        previous = None
    raise TimeoutError(f"level 1 showed no Next button after {drags} drags in {timeout} s\n" + page.log())


def pick_point(v, shelf, item):
    """A point of the item that no shelf item drawn after it covers."""
    x, y, w, h = item.box
    later = v.children(shelf)
    later = later[later.index(item) + 1:]
    for fy in (0.5, 0.3, 0.7, 0.15, 0.85):
        for fx in (0.5, 0.3, 0.7, 0.15, 0.85):
            px, py = x + w * fx, y + h * fy
            if not any(o.box[2] > 0 and o.box[0] <= px <= o.box[0] + o.box[2] and o.box[1] <= py <= o.box[1] + o.box[3]
                       for o in later):
                return px, py
    return item.centre()
