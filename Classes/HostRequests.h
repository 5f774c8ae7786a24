// The requests the game makes of its host app (eng::Host::request), each a
// call without arguments or results.
#pragma once

namespace game {

inline constexpr const char* kShowFullAd = "showFullAd";                // full-screen advertisement
inline constexpr const char* kShowExitDialog = "showExitDialog";        // "Leave the game?"
inline constexpr const char* kOpenKeyBackDialog = "OpenKeyBackDialog";  // "Back to the levels?"

void requestFullAd();
void requestExitDialog();
void requestBackKeyDialog();

}  // namespace game
