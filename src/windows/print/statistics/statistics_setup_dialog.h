// The Print Statistics Setup dialog: consumable prices and yields, the
// currency word and when the cost report runs, all kept in [Stats].
#pragma once

#include "ui/types.h"

namespace print {

// Per row: the label box, the yield, then (toner rows) coverage, paper and
// cost, or (part rows) the cost.
enum StatisticsSetupControl : int {
  CmyTonerLabelBox = 1, CmyTonerYieldEdit, CmyTonerCoverageEdit, CmyTonerPaperEdit, CmyTonerCostEdit,
  WhiteTonerLabelBox, WhiteTonerYieldEdit, WhiteTonerCoverageEdit, WhiteTonerPaperEdit, WhiteTonerCostEdit,
  FuserLabelBox, FuserYieldEdit, FuserCostEdit,
  DrumCmyLabelBox, DrumCmyYieldEdit, DrumCmyCostEdit,
  DrumWhiteLabelBox, DrumWhiteYieldEdit, DrumWhiteCostEdit,
  BeltLabelBox, BeltYieldEdit, BeltCostEdit,
  CurrencyEdit,
  StatisticsOnlyOption, PrintAndStatisticsOption, PrintOnlyOption,
  StatisticsSaveButton, StatisticsExitButton,
};

// Runs the dialog modally over `parent`; returns when it is closed.
void ShowStatisticsSetupDialog(ui::Dialog parent);

} // namespace print
