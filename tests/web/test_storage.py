"""The page's stored files: the game starts with the network off once its
service worker has the site, and a damaged settings file in IndexedDB is
salvaged as on the desktop."""
import unittest

from harness import WebTestCase
from settings_file import entries
from touch_play import tap_node

# Levels 2 and 3 whole, level 4's entry cut off in the middle, no end tag.
DAMAGED = ('<?xml version="1.0"?>\n<settings>\n'
           '  <bool key="Level_Compelet_2">true</bool>\n'
           '  <bool key="Level_Compelet_3">true</bool>\n'
           '  <bool key="Level_Compelet_4">tr')


class OfflineTest(WebTestCase):
    def test_reload_with_the_network_off_starts_the_game(self):
        page = self.page
        page.open_game(self.site.url())
        page.evaluate("navigator.serviceWorker.ready.then(() => true)", await_promise=True)
        # The server stays up: anything that still reached it went past the network's being off.
        served = len(self.site.requests)
        page.offline()
        page.reload()
        page.wait_for_game()
        self.assertEqual(page.scene(), "MainScreen")
        self.assertTrue(page.evaluate("!!navigator.serviceWorker.controller"),
                        "the reloaded page is not under the service worker")
        tap_node(page, "Play_Btn", "LevelScreen")
        self.assertEqual(self.site.requests[served:], [])


class DamagedSettingsTest(WebTestCase):
    def test_damaged_settings_keep_their_whole_entries(self):
        page = self.page
        page.open_game(self.site.url())
        self.assertEqual(page.wait_for("crustling.storage"), "ok")
        page.write_file("settings.xml", DAMAGED)
        page.reload()
        page.wait_for_game()
        self.assertEqual(page.wait_for("crustling.storage"), "ok")
        settings = page.dump()["settings"]
        self.assertIs(settings.get("Level_Compelet_2"), True)
        self.assertIs(settings.get("Level_Compelet_3"), True)
        self.assertIsNot(settings.get("Level_Compelet_4"), True)
        self.assertEqual(page.read_file("settings.xml.damaged-1"), DAMAGED)
        self.assertTrue(any("settings.xml is damaged" in line for line in page.console),
                        "no log line about the damaged file\n" + page.log())
        stored = entries(page.read_file("settings.xml"))
        self.assertEqual((stored.get("Level_Compelet_2"), stored.get("Level_Compelet_3")), ("true", "true"))

        # The salvaged file and the kept copy were stored: the next start reads them whole.
        page.wait_synced_quiet()
        page.console.clear()
        page.reload()
        page.wait_for_game()
        settings = page.dump()["settings"]
        self.assertEqual((settings.get("Level_Compelet_2"), settings.get("Level_Compelet_3")), (True, True))
        self.assertEqual(page.read_file("settings.xml.damaged-1"), DAMAGED)
        self.assertFalse(any("is damaged" in line for line in page.console), page.log())


if __name__ == "__main__":
    unittest.main()
