#ifndef SubjectTableText_h
#define SubjectTableText_h

// The bytes of a subject table: Latin-1 text, lines ended by a line feed
// alone, fields separated by bare commas, no quoting. Carriage returns are
// ordinary characters. No widget is needed here, so the window's load and
// save and a fuzz target share the same code.

#include <QByteArray>
#include <QByteArrayList>
#include <QStringList>

namespace SubjectTableText
{

struct CommaCheck
{
  int commas = 0; // the comma count common to the lines; 0: refused
  int lines = 0;  // every line counts, blank ones included
};

// Lines without a comma may stand before the first line with commas; after
// it, every line that is not blank (blanks only, or empty) must have the
// same count. No comma at all, or two counts, is refused.
CommaCheck CheckCommas(const QByteArray & bytes);

// Lines end at a line feed, which is not part of them; a last line without
// one counts too, and nothing after a final line feed makes a line.
QByteArrayList SplitLines(const QByteArray & bytes);

// Cells of one line, split at every comma (k commas, k + 1 cells), each
// decoded as Latin-1, nothing trimmed.
QStringList SplitCells(const QByteArray & line);

// Whether the loader skips this line as a comment: it begins with "#". So
// no row that the writer makes may begin with one.
bool IsComment(const QByteArray & line);

// Whether the line is a row whose cells are all empty: commas alone. An
// empty line is no row at all.
bool IsEmptyRow(const QByteArray & line);

// Whether a header or cell text can go into the file and read back as the
// same one field: a comma or a line feed would split it.
bool FitsOneField(const QString & text);

// One line of the file: the fields joined by commas, then a line feed; no
// fields make no line at all.
QByteArray JoinLine(const QByteArrayList & fields);

} // namespace SubjectTableText

#endif
