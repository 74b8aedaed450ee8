// The wizard's subject-table check and parse on arbitrary bytes: the comma
// check, then, as the load does when the check passes, the split into lines
// and cells.

#include "SubjectTableText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const SubjectTableText::CommaCheck check = SubjectTableText::CheckCommas(bytes);
  if (check.commas == 0)
    return 0;
  QByteArrayList fields;
  for (const QByteArray & line : SubjectTableText::SplitLines(bytes))
    for (const QString & cell : SubjectTableText::SplitCells(line))
      fields.append(cell.toLatin1());
  SubjectTableText::JoinLine(fields);
  return 0;
}
