// Saving a picture costs its encoding and a synced write: tens of
// milliseconds on a slow machine, a late frame when the game saves mid-play
// (level 6's baked pizza, the parents' screenshot). With the writer thread
// on (the window turns it on), savePngLater() copies the pixels and leaves
// the rest to a thread of its own; off (headless runs, tests), it is
// savePng(). Either way the file appears whole or not at all.
#pragma once

#include <string>

#include "engine/picture/texture.h"

namespace eng {

// Turns the writer thread on, or off after writing what it holds.
void setPictureWriterThread(bool on);
// savePng(path, texture, compression), on the writer thread when it is on:
// then true once the pixels are copied, and a failure is only logged.
bool savePngLater(const std::string& path, const Texture& texture, int compression);
// Returns once every picture handed to the writer thread is written.
void finishPictureWrites();

}  // namespace eng
