"""The running scene as a state dump shows it, looked at as a player would:
nodes by name, their boxes in design units, whether they are on the screen."""

SCREEN = (0, 0, 1024, 768)


class Node:
    def __init__(self, raw, parent, shown):
        self.name = raw["name"]
        self.picture = raw["picture"]
        self.box = tuple(raw["box"])  # x, y, w, h; origin at the bottom left
        self.opacity = raw["opacity"]
        self.actions = raw["actions"]
        self.parent = parent
        self.shown = shown and raw["visible"]

    def centre(self):
        x, y, w, h = self.box
        return x + w / 2, y + h / 2

    def on_screen(self):
        x, y = self.centre()
        return (self.shown and self.opacity > 0 and self.box[2] > 0 and self.box[3] > 0
                and 0 <= x <= SCREEN[2] and 0 <= y <= SCREEN[3])


class View:
    def __init__(self, dump):
        self.nodes = []
        if dump.get("scene"):
            self._add(dump["scene"], None, True)
        layers = [n for n in self.nodes if n.parent is self.nodes[0] and n.name] if self.nodes else []
        self.screen = layers[0].name if layers else ""

    def _add(self, raw, parent, shown):
        node = Node(raw, parent, shown)
        self.nodes.append(node)
        for child in raw["children"]:
            self._add(child, node, node.shown)

    def find(self, name):
        return next((n for n in self.nodes if n.name == name), None)

    def children(self, parent):
        return [n for n in self.nodes if n.parent is parent]


def same_place(a, b):
    """The node is where it was a moment ago (nothing slides or pops it)."""
    return a is not None and b is not None and a.box == b.box and a.opacity == b.opacity
