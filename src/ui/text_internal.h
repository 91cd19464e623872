// Inside the window layer only: UTF-8 text in and out of Qt strings.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace ui::detail {

inline QString qs(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

inline std::string ss(const QString& s) {
  const QByteArray b = s.toUtf8();
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// Static text marks mnemonics with "&" as buttons do; QLabel shows them
// only with a buddy, so the marks are taken out for display ("&&" is "&").
inline QString labelDisplayText(std::string_view text) {
  const QString in = qs(text);
  QString out;
  out.reserve(in.size());
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == u'&') {
      if (++i >= in.size()) break;
    }
    out += in[i];
  }
  return out;
}

} // namespace ui::detail
