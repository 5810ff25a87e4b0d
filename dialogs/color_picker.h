#pragma once
// The colour picker the settings dialog opens on a swatch. It stands where a
// system colour chooser would: modal to the settings dialog, cancellable, and
// speaking the stored colour form red + 256 green + 65536 blue. The settings
// dialog takes it as a function so that tests can script the player's choice.

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace velanor {

// Called once with the chosen colour, or nothing when the player cancels.
using color_chosen = std::function<void(std::optional<std::int32_t>)>;

// Opens a picker on `start` over `parent` and returns without waiting: the
// answer comes back through `chosen` (a script may answer before returning).
using color_picker = std::function<void(QWidget* parent, std::int32_t start, color_chosen chosen)>;

// Qt's colour dialog, opened on `start`.
void pick_color_with_qt(QWidget* parent, std::int32_t start, color_chosen chosen);

} // namespace velanor
