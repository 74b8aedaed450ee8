#include "DotweavePointFile.h"

#include <charconv>

#include "TextReading.h"

namespace DotweavePointFile
{

namespace
{

// Six significant digits, fixed or scientific, no trailing zeros: what an
// output stream with default settings writes (its own formatting is some
// ten times slower, which tells on meshes of many points).
void AppendNumber(std::string & text, double value)
{
  char       buffer[32];
  const auto result =
    std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
  text.append(buffer, result.ptr);
}

} // namespace

void AppendPoint(std::string & text, double x, double y, double z)
{
  AppendNumber(text, x);
  text += ' ';
  AppendNumber(text, y);
  text += ' ';
  AppendNumber(text, z);
  text += '\n';
}

double FieldValue(std::string_view field)
{
  double value = 0;
  return TextReading::ReadLeadingDouble(field, value) ? value : 0;
}

void AppendValues(std::string_view text, std::vector<double> & values)
{
  std::size_t lineStart = 0;
  while (lineStart < text.size())
  {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos)
      lineEnd = text.size();
    // A blank ends a field without belonging to it; the end of the line
    // ends the last field unless a blank has just ended it.
    std::size_t fieldStart = lineStart;
    for (std::size_t i = lineStart; i < lineEnd; ++i)
    {
      if (text[i] != ' ')
        continue;
      values.push_back(FieldValue(text.substr(fieldStart, i - fieldStart)));
      fieldStart = i + 1;
    }
    if (lineEnd > lineStart && text[lineEnd - 1] != ' ')
      values.push_back(FieldValue(text.substr(fieldStart, lineEnd - fieldStart)));
    lineStart = lineEnd + 1;
  }
}

} // namespace DotweavePointFile
