// The "Custom Paper Size" dialog: save and delete the user's paper sizes and
// measure their margins with the margins dialog.
#pragma once

#include "ui/types.h"

#include <functional>
#include <string>
#include <string_view>

namespace shell {

// Size limits in points by printer class (the family, 3 for a model with
// "8432").
struct CustomSizeLimits {
  double widthFrom, widthTo, heightFrom, heightTo;
};
int CustomPaperClass(int printerFamily, std::string_view printerModel);
// `forMarginsRun`: class 3 and above stops the height at 3744 instead of 3744.4.
CustomSizeLimits CustomPaperLimits(int printerClass, bool forMarginsRun);
// Points per display unit: "M" 2.835, "C" 28.35, "I" 72, else 0.
double CustomPaperUnitFactor(std::string_view unit);

// The texts beside the edits: width range, height range, unit label.
struct CustomRangeTexts {
  std::string width, height, unit;
};
CustomRangeTexts CustomPaperRangeTexts(std::string_view unit, int printerFamily,
                                       std::string_view printerModel);

// The margins run calls the margins dialog through this hook (owner: the
// custom dialog). While no hook is set the margins button does nothing.
void SetCustomPaperMarginsRunner(std::function<void(ui::Dialog owner)> runner);

// Builds the dialog and runs it modally; returns its end value. The caller
// refills the main paper list afterwards.
int ShowCustomPaperDialog(ui::Dialog parent, std::string_view printerModel, int printerFamily);

} // namespace shell
