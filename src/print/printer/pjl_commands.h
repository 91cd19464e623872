// The two printer-mode commands: PJL jobs that set the printer's stored
// default of its CMYK conversion on or off.
#pragma once

#include <string>
#include <string_view>

namespace print {

// Each appends its command to `out`: the universal exit language sequence,
// "@PJL DEFAULT OKICMYKCONVERSION=ON" (or "=OFF"), CR LF and the sequence
// again; 53 and 54 bytes.
void BuildCmykConversionOnCommand(std::string& out);
void BuildCmykConversionOffCommand(std::string& out);

// Appends one byte per two-digit hexadecimal item of a blank-separated list,
// up to the item "END".
void AppendHexItems(std::string& out, std::string_view items);

} // namespace print
