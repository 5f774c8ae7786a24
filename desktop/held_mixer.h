// Headless runs ask how long every sound lasts as it starts. The length
// probe opens and closes the mixer for each file, and closing the dummy
// device waits for its thread; a mixer held open for the whole run makes
// each of those opens a cheap second reference.
#pragma once

namespace desk {

class HeldMixer {
  public:
    HeldMixer();
    ~HeldMixer();
    HeldMixer(const HeldMixer&) = delete;
    HeldMixer& operator=(const HeldMixer&) = delete;

  private:
    bool ownsAudio_ = false;
    bool open_ = false;
};

}  // namespace desk
