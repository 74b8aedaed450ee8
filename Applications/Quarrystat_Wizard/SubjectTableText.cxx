/*
 * Holds the byte rules the window's load and save share: SplitLines feeds CheckCommas and the
 * loader, SplitCells and IsComment and IsEmptyRow read rows, and FitsOneField, IsComment and
 * JoinLine guard and build each written line.
 */
#include "SubjectTableText.h"

namespace SubjectTableText
{

CommaCheck CheckCommas(const QByteArray & bytes)
{
  CommaCheck check;
  int        common = 0;
  bool       consistent = true;
  for (const QByteArray & line : SplitLines(bytes))
  {
    ++check.lines;
    const int  commas = static_cast<int>(line.count(','));
    const bool blank = line.count(' ') == line.size();
    if (blank || !consistent)
      continue;
    // A common of 0 means no comma line yet, so comma-free lines pass before it; after it they do
    // not. Lines "a,b" and "c" give 2 and then 0: refused.
    if (common == 0 || common == commas)
      common = commas;
    else
      consistent = false;
  }
  check.commas = consistent ? common : 0;
  return check;
}

QByteArrayList SplitLines(const QByteArray & bytes)
{
  QByteArrayList lines = bytes.split('\n');
  // split gives one piece more than there are line feeds: the piece after
  // the last one is a line only when it holds something.
  if (lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

QStringList SplitCells(const QByteArray & line)
{
  QStringList cells;
  for (const QByteArray & cell : line.split(','))
    cells.append(QString::fromLatin1(cell));
  return cells;
}

bool IsComment(const QByteArray & line)
{
  return line.startsWith('#');
}

bool IsEmptyRow(const QByteArray & line)
{
  return !line.isEmpty() && line.count(',') == line.size();
}

bool FitsOneField(const QString & text)
{
  return !text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('\n'));
}

QByteArray JoinLine(const QByteArrayList & fields)
{
  // A table with no columns therefore writes an empty file.
  return fields.isEmpty() ? QByteArray() : fields.join(',') + '\n';
}

} // namespace SubjectTableText
