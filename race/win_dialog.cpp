/*
 * Writes the two race counts, turned into decimal text, into the result dialog's labels.
 */
#include "race/win_dialog.h"

#include <string>

#include "framework/cutils.h"

namespace klondike {

void WinDialog::SetInfo(int winValue, int loseValue) {
  CExtension::SetText(win.Get(), std::to_string(winValue));
  CExtension::SetText(lose.Get(), std::to_string(loseValue));
}

}  // namespace klondike
