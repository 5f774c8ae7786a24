"""Reading the game's settings.xml: every key with its value, as text."""
import xml.etree.ElementTree as ET


def entries(text):
    root = ET.fromstring(text)
    return {e.get("key"): e.text for e in root}
