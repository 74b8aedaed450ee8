#include "DotweaveMeshCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <map>
#include <vector>

#include <vtkInformationDoubleKey.h>
#include <vtkInformationDoubleVectorKey.h>
#include <vtkInformationIdTypeKey.h>
#include <vtkInformationIntegerKey.h>
#include <vtkInformationIntegerVectorKey.h>
#include <vtkInformationKeyLookup.h>
#include <vtkInformationStringKey.h>
#include <vtkInformationStringVectorKey.h>
#include <vtkInformationUnsignedLongKey.h>

#include "TextReading.h"

namespace DotweaveMeshCheck
{

namespace
{

// The reader takes words and header lines into buffers of 256 characters.
constexpr std::size_t LongestWord = 255;

enum class Kind
{
  Float,
  Double,
  Signed,
  Unsigned
};

struct ValueType
{
  Kind               kind;
  std::size_t        binarySize; // 0: not read from binary files
  long long          low;        // the range of an integer type
  unsigned long long high;
};

constexpr long long          IntMin = std::numeric_limits<int>::min();
constexpr unsigned long long IntMax = std::numeric_limits<int>::max();
constexpr long long          Int64Min = std::numeric_limits<long long>::min();
constexpr unsigned long long Int64Max = std::numeric_limits<long long>::max();
constexpr unsigned long long UInt64Max = std::numeric_limits<unsigned long long>::max();

const std::map<std::string, ValueType> & ValueTypes()
{
  static const std::map<std::string, ValueType> types = {
    { "unsigned_char", { Kind::Unsigned, 1, 0, 255 } },
    { "char", { Kind::Signed, 1, -128, 127 } },
    { "signed_char", { Kind::Signed, 1, -128, 127 } },
    { "short", { Kind::Signed, 2, -32768, 32767 } },
    { "unsigned_short", { Kind::Unsigned, 2, 0, 65535 } },
    { "int", { Kind::Signed, 4, IntMin, IntMax } },
    { "unsigned_int", { Kind::Unsigned, 4, 0, 4294967295ULL } },
    { "long", { Kind::Signed, 0, Int64Min, Int64Max } },
    { "unsigned_long", { Kind::Unsigned, 0, 0, UInt64Max } },
    { "vtktypeint64", { Kind::Signed, 8, Int64Min, Int64Max } },
    { "vtktypeuint64", { Kind::Unsigned, 8, 0, UInt64Max } },
    // Written as int, in binary files too, and read back as int.
    { "vtkidtype", { Kind::Signed, 4, IntMin, IntMax } },
    { "float", { Kind::Float, 4, 0, 0 } },
    { "double", { Kind::Double, 8, 0, 0 } },
  };
  return types;
}

bool IsInteger(const ValueType & type)
{
  return type.kind == Kind::Signed || type.kind == Kind::Unsigned;
}

std::string Lower(std::string_view text)
{
  std::string lower(text);
  for (char & c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Whether the whole word is what an input stream reads as a value of the
// type, within the type's range; the value is set, a real one as converted
// to the type.
bool ReadNumber(std::string_view word, const ValueType & type, long double & value)
{
  switch (type.kind)
  {
    case Kind::Float:
    {
      float real = 0;
      if (!TextReading::ReadFloat(word, real))
        return false;
      value = real;
      return true;
    }
    case Kind::Double:
    {
      double real = 0;
      if (!TextReading::ReadDouble(word, real))
        return false;
      value = real;
      return true;
    }
    case Kind::Signed:
    {
      long long integer = 0;
      if (!TextReading::ReadInteger(word, integer) || integer < type.low ||
          (integer > 0 && static_cast<unsigned long long>(integer) > type.high))
        return false;
      value = static_cast<long double>(integer);
      return true;
    }
    case Kind::Unsigned:
    {
      unsigned long long integer = 0;
      if (!TextReading::ReadUnsignedInteger(word, integer) || integer > type.high)
        return false;
      value = static_cast<long double>(integer);
      return true;
    }
  }
  return false;
}

bool IsNumber(std::string_view word, const ValueType & type)
{
  long double value = 0;
  return ReadNumber(word, type, value);
}

// The number types of information key values, as an input stream reads them.
const ValueType IntegerValue{ Kind::Signed, 0, IntMin, IntMax };
const ValueType IdTypeValue{ Kind::Signed, 0, Int64Min, Int64Max };
const ValueType UnsignedLongValue{ Kind::Unsigned, 0, 0, UInt64Max };
const ValueType DoubleValue{ Kind::Double, 0, 0, 0 };

// A count of values, keys or texts: an int that is not negative.
bool ReadCount(std::string_view word, unsigned long long & count)
{
  long long value = 0;
  if (!TextReading::ReadInteger(word, value) || value < 0 ||
      static_cast<unsigned long long>(value) > IntMax)
    return false;
  count = static_cast<unsigned long long>(value);
  return true;
}

// The words of a line, separated by spaces only.
std::vector<std::string_view> SpaceSeparated(std::string_view line)
{
  std::vector<std::string_view> words;
  for (std::size_t at = line.find_first_not_of(' '); at != std::string_view::npos;
       at = line.find_first_not_of(' ', at))
  {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// A line as the reader's line reads give it: without a final carriage return.
std::string_view WithoutCarriageReturn(std::string_view line)
{
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// Names and text values are written with "%" and two hexadecimal digits for
// each special character; the reader's decoding of a "%" without its two
// digits reads past the end of the text.
bool IsEncoded(std::string_view text)
{
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 3))
    if (at + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[at + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[at + 2])))
      return false;
  return true;
}

// How the reader reads the value of an information key of an array: by the
// kind of the key that its name and location find among the keys of the
// running program, as the reader itself finds it.
enum class KeyKind
{
  Unreadable, // unknown to the program, or of a kind the reader cannot read
  Integer,
  IdType,
  UnsignedLong,
  Double,
  IntegerVector,
  DoubleVector,
  String,
  StringVector
};

KeyKind InformationKeyKind(const std::string & name, const std::string & location)
{
  vtkInformationKey * key = vtkInformationKeyLookup::Find(name, location);
  if (!key)
    return KeyKind::Unreadable;
  if (vtkInformationIntegerKey::SafeDownCast(key))
    return KeyKind::Integer;
  if (vtkInformationIdTypeKey::SafeDownCast(key))
    return KeyKind::IdType;
  if (vtkInformationUnsignedLongKey::SafeDownCast(key))
    return KeyKind::UnsignedLong;
  if (vtkInformationDoubleKey::SafeDownCast(key))
    return KeyKind::Double;
  if (vtkInformationIntegerVectorKey::SafeDownCast(key))
    return KeyKind::IntegerVector;
  if (vtkInformationDoubleVectorKey::SafeDownCast(key))
    return KeyKind::DoubleVector;
  if (vtkInformationStringKey::SafeDownCast(key))
    return KeyKind::String;
  if (vtkInformationStringVectorKey::SafeDownCast(key))
    return KeyKind::StringVector;
  return KeyKind::Unreadable;
}

class Checker
{
public:
  Checker(std::string_view file, std::vector<double> * asciiPoints)
    : m_File(file)
    , m_AsciiPoints(asciiPoints)
  {
  }

  std::string Problem()
  {
    std::string line;
    if (!Line(line) || line.rfind("# vtk DataFile Version", 0) != 0)
      return "not a legacy VTK file";
    int major = 0, minor = 0;
    if (std::sscanf(line.c_str(), "# vtk DataFile Version %d.%d", &major, &minor) != 2 ||
        major < 1 || major > 5)
      return "unknown file version: " + line;
    m_OffsetsLayout = major >= 5;
    if (!Line(line))
      return "no title line";
    const std::string format = Lower(Word());
    if (format != "ascii" && format != "binary")
      return "neither ASCII nor BINARY";
    m_Binary = format == "binary";
    if (m_Binary)
      m_AsciiPoints = nullptr;
    if (Lower(Word()) != "dataset")
      return "no DATASET";
    // The polydata reader reads nothing of another kind of dataset, but it
    // takes any word that begins with "polydata" for polydata.
    const std::string dataset = Lower(Word());
    if (dataset.rfind("polydata", 0) != 0)
      return "";
    if (dataset != "polydata")
      return "not DATASET POLYDATA: " + dataset;

    std::string problem;
    bool        attributes = false; // point or cell data have begun
    while (problem.empty())
    {
      const std::string keyword = Lower(Word());
      if (keyword.empty())
        break;
      if (keyword == "point_data" || keyword == "cell_data")
      {
        attributes = true;
        problem = Count(keyword, m_Tuples);
      }
      else if (keyword == "field")
        problem = Field();
      else if (attributes)
        problem = Attribute(keyword);
      else if (keyword == "points")
        problem = Points();
      else if (keyword == "vertices" || keyword == "lines" || keyword == "polygons" ||
               keyword == "triangle_strips")
        problem = m_OffsetsLayout ? OffsetCells(keyword) : LegacyCells(keyword);
      else
        problem = "unknown section " + keyword;
    }
    if (problem.empty() && m_WordTooLong)
      problem = "a word longer than " + std::to_string(LongestWord) + " characters";
    return problem;
  }

private:
  // A header line, as the reader reads it: up to its line feed, which must
  // be there; of a longer line the reader keeps the first characters that
  // fit its buffer and passes over the rest.
  bool Line(std::string & line)
  {
    const std::size_t end = m_File.find('\n', m_At);
    if (end == std::string_view::npos)
      return false;
    line = std::string(m_File.substr(m_At, std::min(end - m_At, LongestWord)));
    m_At = end + 1;
    return true;
  }

  // The next whitespace-separated word, empty at the end of the file or
  // when the word is too long for the reader's buffer.
  std::string_view Word()
  {
    while (m_At < m_File.size() && TextReading::IsSpace(m_File[m_At]))
      ++m_At;
    const std::size_t start = m_At;
    while (m_At < m_File.size() && !TextReading::IsSpace(m_File[m_At]))
      ++m_At;
    if (m_At - start > LongestWord)
    {
      m_WordTooLong = true;
      return {};
    }
    return m_File.substr(start, m_At - start);
  }

  std::string Count(const std::string & what, unsigned long long & count)
  {
    const std::string_view word = Word();
    if (!ReadCount(word, count))
      return "not a count after " + what + ": \"" + std::string(word) + "\"";
    return "";
  }

  // The two counts that follow the keyword of a cell section.
  std::string TwoCounts(const std::string & what, unsigned long long & first,
                        unsigned long long & second)
  {
    std::string problem = Count(what, first);
    return problem.empty() ? Count(what, second) : problem;
  }

  // A data name; the reader takes one word.
  std::string Name(const std::string & what)
  {
    return Word().empty() ? "no name after " + what : "";
  }

  std::string Type(const std::string & what, const ValueType *& type)
  {
    const std::string name = Lower(Word());
    const auto        found = ValueTypes().find(name);
    if (found == ValueTypes().end() || (m_Binary && found->second.binarySize == 0))
      return "unreadable data type \"" + name + "\" after " + what;
    type = &found->second;
    return "";
  }

  // Binary data starts after the line end that follows the section's words.
  std::string StartBinary(const std::string & what)
  {
    while (m_At < m_File.size() && m_File[m_At] != '\n')
    {
      if (!TextReading::IsSpace(m_File[m_At]))
        return "text after the words of " + what;
      ++m_At;
    }
    if (m_At == m_File.size())
      return "no data after " + what;
    ++m_At;
    return "";
  }

  // `count` values of `type`; each is handed to `take` (false: refused).
  template <typename TTake>
  std::string Values(const std::string & what, unsigned long long count, const ValueType & type,
                     TTake take)
  {
    if (m_Binary)
    {
      // For no values the reader reads nothing, not even the line end.
      if (count == 0)
        return "";
      std::string problem = StartBinary(what);
      if (!problem.empty())
        return problem;
      if (count > (m_File.size() - m_At) / type.binarySize)
        return "fewer values than announced in " + what;
      for (unsigned long long i = 0; i < count; ++i, m_At += type.binarySize)
        if (!take(BinaryValue(type)))
          return "a value out of place in " + what;
      return "";
    }
    for (unsigned long long i = 0; i < count; ++i)
    {
      const std::string_view word = Word();
      if (word.empty())
        return "fewer values than announced in " + what;
      long double value = 0;
      if (!ReadNumber(word, type, value))
        return "unreadable value \"" + std::string(word.substr(0, 40)) + "\" in " + what;
      if (!take(value))
        return "a value out of place in " + what;
    }
    return "";
  }

  std::string Values(const std::string & what, unsigned long long count, const ValueType & type)
  {
    return Values(what, count, type, [](long double) { return true; });
  }

  // The values of what the reader reads as a data array of `components`
  // components, and what follows them: the reader looks for a METADATA
  // block after every such array.
  template <typename TTake>
  std::string DataArray(const std::string & what, unsigned long long count, const ValueType & type,
                        unsigned long long components, TTake take)
  {
    std::string problem = Values(what, count, type, take);
    return problem.empty() ? ArrayEnd(what, components) : problem;
  }

  std::string DataArray(const std::string & what, unsigned long long count, const ValueType & type,
                        unsigned long long components)
  {
    return DataArray(what, count, type, components, [](long double) { return true; });
  }

  // The next line from the current place, without its line feed; false at
  // the end of the file.
  bool NextLine(std::string_view & line)
  {
    if (m_At >= m_File.size())
      return false;
    const std::size_t end = std::min(m_File.find('\n', m_At), m_File.size());
    line = m_File.substr(m_At, end - m_At);
    m_At = std::min(end + 1, m_File.size());
    return true;
  }

  std::string TooLongLine(const std::string & where) const
  {
    return "a line longer than " + std::to_string(LongestWord) + " characters" + where;
  }

  // After the values of a data array the reader reads the rest of their
  // line and any lines of nothing but spaces; a line that starts with
  // METADATA there begins a block, anything else is read again as the next
  // words. A line too long for its line buffer makes that reading go on for
  // ever.
  std::string ArrayEnd(const std::string & what, unsigned long long components)
  {
    const std::size_t valuesEnd = m_At;
    std::string_view  line;
    while (NextLine(line))
    {
      if (line.size() > LongestWord)
        return TooLongLine(" after " + what);
      if (line.find_first_not_of(" \r") == std::string_view::npos)
        continue;
      if (Lower(line.substr(0, 8)) == "metadata")
        return Metadata(what, line, components);
      break;
    }
    m_At = valuesEnd;
    return "";
  }

  // The next line of a METADATA block, as the reader's line reads give it.
  // At the end of the file the line is empty, which ends a block, and
  // `missing`, when given, is the problem.
  std::string BlockLine(const std::string & where, std::string_view & line,
                        const std::string & missing = "")
  {
    if (!NextLine(line))
    {
      line = {};
      return missing.empty() ? "" : missing + where;
    }
    if (line.size() > LongestWord)
      return TooLongLine(where);
    line = WithoutCarriageReturn(line);
    return "";
  }

  // A METADATA block, up to an empty line or the end of the file, in the
  // layout that VTK's writer gives it: component names, one a line, and
  // information keys, each with its values. The reader passes over other
  // lines; here they are refused, as they are no part of what VTK writes.
  std::string Metadata(const std::string & what, std::string_view first,
                       unsigned long long components)
  {
    const std::string where = " in the METADATA of " + what;
    if (Lower(WithoutCarriageReturn(first)) != "metadata")
      return "text after METADATA" + where;
    std::string_view line;
    std::string      problem;
    while (problem.empty())
    {
      problem = BlockLine(where, line);
      if (!problem.empty() || line.empty())
        break;
      if (line == "COMPONENT_NAMES")
        problem = ComponentNames(where, components);
      else if (line.rfind("INFORMATION ", 0) == 0)
        problem = Information(where, line.substr(12));
      else
        problem = "an unknown line" + where + ": \"" + std::string(line.substr(0, 40)) + "\"";
    }
    return problem;
  }

  // One line for each component, even an empty one.
  std::string ComponentNames(const std::string & where, unsigned long long components)
  {
    std::string_view line;
    for (unsigned long long c = 0; c < components; ++c)
    {
      std::string problem = BlockLine(where, line, "fewer component names than components");
      if (problem.empty() && !IsEncoded(line))
        problem = "a component name with a \"%\" but no character code" + where;
      if (!problem.empty())
        return problem;
    }
    return "";
  }

  std::string Information(const std::string & where, std::string_view count)
  {
    unsigned long long keys = 0;
    if (!ReadCount(count, keys))
      return "not a count after INFORMATION" + where;
    std::string_view line;
    for (unsigned long long k = 0; k < keys; ++k)
    {
      std::string problem = BlockLine(where, line, "fewer information keys than announced");
      if (!problem.empty())
        return problem;
      const std::vector<std::string_view> words = SpaceSeparated(line);
      if (words.size() != 4 ||
          line != "NAME " + std::string(words[1]) + " LOCATION " + std::string(words[3]))
        return "not NAME and LOCATION of an information key" + where;
      problem = InformationValue(where, std::string(words[1]), std::string(words[3]));
      if (!problem.empty())
        return problem;
    }
    return "";
  }

  // The DATA line of an information key, and the lines of a list of texts.
  // The reader reads its words as the kind of the key wants them, without
  // regard to line ends, and then the rest of the line: every value must be
  // on the DATA line, as VTK writes it, and a count must match them.
  std::string InformationValue(const std::string & where, const std::string & name,
                               const std::string & location)
  {
    const std::string key = location + "::" + name;
    const KeyKind     kind = InformationKeyKind(name, location);
    if (kind == KeyKind::Unreadable)
      return "an information key that cannot be read" + where + ": " + key;
    std::string_view line;
    std::string      problem = BlockLine(where, line, "no DATA of " + key);
    if (!problem.empty())
      return problem;
    const std::vector<std::string_view> words = SpaceSeparated(line);
    const std::string                   malformed = "malformed DATA of " + key + where;
    if (line.rfind("DATA ", 0) != 0)
      return malformed;
    // An empty text is written as "DATA " alone; the reader warns of it and
    // goes on with the next line.
    if (kind == KeyKind::String)
      return words.size() == 1 || (words.size() == 2 && IsEncoded(words[1])) ? "" : malformed;
    if (words.size() < 2)
      return malformed;
    const auto isOne = [&](const ValueType & type) {
      return words.size() == 2 && IsNumber(words[1], type) ? "" : malformed;
    };
    const auto isList = [&](const ValueType & type) {
      // The reader reserves room for the count before it reads the values.
      unsigned long long count = 0;
      if (words.size() < 3 || !ReadCount(words[1], count) || count != words.size() - 2)
        return malformed;
      for (std::size_t i = 2; i < words.size(); ++i)
        if (!IsNumber(words[i], type))
          return malformed;
      return std::string();
    };
    switch (kind)
    {
      case KeyKind::Integer:
        return isOne(IntegerValue);
      case KeyKind::IdType:
        return isOne(IdTypeValue);
      case KeyKind::UnsignedLong:
        return isOne(UnsignedLongValue);
      case KeyKind::Double:
        return isOne(DoubleValue);
      case KeyKind::IntegerVector:
        return isList(IntegerValue);
      case KeyKind::DoubleVector:
        return isList(DoubleValue);
      case KeyKind::StringVector:
      {
        unsigned long long count = 0;
        return words.size() == 2 && ReadCount(words[1], count) ? TextLines(where, count, key)
                                                               : malformed;
      }
      case KeyKind::String:
      case KeyKind::Unreadable:
        break;
    }
    return malformed;
  }

  // The texts of a list-of-texts key, one a line, even an empty one.
  std::string TextLines(const std::string & where, unsigned long long count,
                        const std::string & key)
  {
    std::string_view line;
    for (unsigned long long i = 0; i < count; ++i)
    {
      std::string problem = BlockLine(where, line, "fewer texts than announced in DATA of " + key);
      if (problem.empty() && !IsEncoded(line))
        problem = "malformed DATA of " + key + where;
      if (!problem.empty())
        return problem;
    }
    return "";
  }

  // Binary values are big-endian; only integers are looked at.
  long double BinaryValue(const ValueType & type) const
  {
    if (!IsInteger(type))
      return 0;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < type.binarySize; ++i)
      bits = (bits << 8) | static_cast<unsigned char>(m_File[m_At + i]);
    const bool isSigned = type.kind == Kind::Signed;
    if (isSigned && type.binarySize < 8 && (bits >> (8 * type.binarySize - 1)) != 0)
      return static_cast<long double>(bits) -
             std::ldexp(1.0L, static_cast<int>(8 * type.binarySize));
    if (isSigned && type.binarySize == 8)
      return static_cast<long double>(static_cast<std::int64_t>(bits));
    return static_cast<long double>(bits);
  }

  // A value that is a product of counts, refused when it cannot be data.
  std::string Product(const std::string & what, unsigned long long a, unsigned long long b,
                      unsigned long long & product)
  {
    if (b != 0 && a > m_File.size() / b)
      return "more values announced in " + what + " than the file holds";
    product = a * b;
    return "";
  }

  // Whether a cell's point index names one of the points read so far; the
  // highest one is kept for a later POINTS section.
  bool UsePointIndex(long double value)
  {
    if (value < 0 || value >= static_cast<long double>(m_Points))
      return false;
    m_PointsUsed = std::max(m_PointsUsed, static_cast<unsigned long long>(value) + 1);
    return true;
  }

  // The reader reads every POINTS section and keeps the last one: its points
  // must still hold every point that the cells before it name.
  std::string Points()
  {
    const ValueType *  type = nullptr;
    unsigned long long values = 0;
    std::string        problem = Count("POINTS", m_Points);
    if (problem.empty() && m_Points < m_PointsUsed)
      problem = "a later POINTS section of " + std::to_string(m_Points) +
                " points, fewer than the " + std::to_string(m_PointsUsed) +
                " that the cells before it use";
    if (problem.empty())
      problem = Type("POINTS", type);
    if (problem.empty())
      problem = Product("POINTS", m_Points, 3, values);
    if (!problem.empty())
      return problem;
    if (m_AsciiPoints)
    {
      m_AsciiPoints->clear();
      m_AsciiPoints->reserve(static_cast<std::size_t>(values));
    }
    return DataArray("POINTS", values, *type, 3, [this](long double value) {
      if (m_AsciiPoints)
        m_AsciiPoints->push_back(static_cast<double>(value));
      return true;
    });
  }

  // Cells as a count of cells and a list of their sizes, each followed by
  // that many point indices.
  std::string LegacyCells(const std::string & what)
  {
    static const ValueType integers{ Kind::Signed, 4, IntMin, IntMax };
    unsigned long long     cells = 0, size = 0;
    std::string            problem = TwoCounts(what, cells, size);
    if (!problem.empty())
      return problem;
    unsigned long long cellsDone = 0, left = 0; // indices left in the current cell
    problem = Values(what, size, integers, [&](long double value) {
      if (left > 0)
      {
        --left;
        return UsePointIndex(value);
      }
      if (value < 0 || cellsDone == cells)
        return false;
      left = static_cast<unsigned long long>(value);
      ++cellsDone;
      return true;
    });
    if (problem.empty() && (cellsDone != cells || left != 0))
      problem = "the cell list of " + what + " does not match its counts";
    return problem;
  }

  // Cells as offsets into a connectivity list.
  std::string OffsetCells(const std::string & what)
  {
    unsigned long long offsets = 0, connectivity = 0;
    std::string        problem = TwoCounts(what, offsets, connectivity);
    if (!problem.empty())
      return problem;
    if (offsets == 0 && connectivity != 0)
      return "connectivity without offsets in " + what;
    const ValueType * type = nullptr;
    if (Lower(Word()) != "offsets" || !Type(what, type).empty() || !IsInteger(*type))
      return "no integer OFFSETS in " + what;
    long double        previous = 0;
    unsigned long long index = 0;
    problem = DataArray(what, offsets, *type, 1, [&](long double value) {
      const bool inOrder = index == 0 ? value == 0 : value >= previous;
      const bool last = ++index == offsets;
      previous = value;
      return inOrder && (!last || value == static_cast<long double>(connectivity));
    });
    if (!problem.empty())
      return problem;
    if (Lower(Word()) != "connectivity" || !Type(what, type).empty() || !IsInteger(*type))
      return "no integer CONNECTIVITY in " + what;
    return DataArray(what, connectivity, *type, 1,
                     [this](long double value) { return UsePointIndex(value); });
  }

  // One array of field data, or of point or cell data.
  std::string Array(const std::string & what, unsigned long long components)
  {
    const ValueType *  type = nullptr;
    unsigned long long values = 0;
    std::string        problem = Type(what, type);
    if (problem.empty())
      problem = Product(what, m_Tuples, components, values);
    if (problem.empty())
      problem = DataArray(what, values, *type, components);
    return problem;
  }

  std::string Field()
  {
    unsigned long long arrays = 0;
    std::string        problem = Name("FIELD");
    if (problem.empty())
      problem = Count("FIELD", arrays);
    for (unsigned long long a = 0; problem.empty() && a < arrays; ++a)
    {
      unsigned long long     components = 0, tuples = 0, values = 0;
      const ValueType *      type = nullptr;
      const std::string_view name = Word();
      if (name.empty())
        return "fewer arrays than announced in FIELD";
      // The writer's entry for an array that is not there: the reader takes
      // the word alone for one of the arrays.
      if (name == "NULL_ARRAY")
        continue;
      problem = Count("a FIELD array", components);
      // The reader keeps something for every component, values or not.
      if (problem.empty() && (components == 0 || components > m_File.size()))
        problem = "more components announced in a FIELD array than the file holds";
      if (problem.empty())
        problem = Count("a FIELD array", tuples);
      if (problem.empty())
        problem = Type("a FIELD array", type);
      if (problem.empty())
        problem = Product("a FIELD array", components, tuples, values);
      if (problem.empty())
        problem = DataArray("a FIELD array", values, *type, components);
    }
    return problem;
  }

  // The colour values of a lookup table or of colour scalars: unsigned
  // bytes in binary files, numbers in ASCII files.
  const ValueType & ColourType() const
  {
    static const ValueType bytes{ Kind::Unsigned, 1, 0, 255 };
    static const ValueType reals{ Kind::Float, 1, 0, 0 };
    return m_Binary ? bytes : reals;
  }

  std::string Attribute(const std::string & keyword)
  {
    static const char * const known[] = {
      "scalars", "lookup_table", "color_scalars", "vectors",      "normals",
      "tensors", "tensors6",     "global_ids",    "pedigree_ids", "texture_coordinates"
    };
    if (std::find(std::begin(known), std::end(known), keyword) == std::end(known))
      return "unknown section " + keyword;
    std::string problem = Name(keyword);
    if (!problem.empty())
      return problem;
    const ValueType *  type = nullptr;
    unsigned long long count = 0;
    if (keyword == "scalars")
    {
      problem = Type(keyword, type);
      if (!problem.empty())
        return problem;
      unsigned long long components = 1;
      std::string        next = Lower(Word());
      if (next != "lookup_table")
      {
        components = std::strtoull(next.c_str(), nullptr, 10);
        if (next.size() != 1 || components < 1 || components > 4)
          return "malformed SCALARS";
        next = Lower(Word());
      }
      if (next != "lookup_table" || Word().empty())
        return "no LOOKUP_TABLE after SCALARS";
      unsigned long long values = 0;
      problem = Product(keyword, m_Tuples, components, values);
      return problem.empty() ? DataArray(keyword, values, *type, components) : problem;
    }
    if (keyword == "lookup_table")
    {
      problem = Count(keyword, count);
      if (problem.empty())
        problem = Product(keyword, count, 4, count);
      return problem.empty() ? Values(keyword, count, ColourType()) : problem;
    }
    if (keyword == "color_scalars")
    {
      problem = Count(keyword, count);
      if (problem.empty() && (count < 1 || count > 4))
        problem = "malformed COLOR_SCALARS";
      unsigned long long values = 0;
      if (problem.empty())
        problem = Product(keyword, m_Tuples, count, values);
      return problem.empty() ? DataArray(keyword, values, ColourType(), count) : problem;
    }
    if (keyword == "vectors" || keyword == "normals")
      return Array(keyword, 3);
    if (keyword == "tensors")
      return Array(keyword, 9);
    if (keyword == "tensors6")
      return Array(keyword, 6);
    if (keyword == "texture_coordinates")
    {
      problem = Count(keyword, count);
      if (problem.empty() && (count < 1 || count > 3))
        problem = "malformed TEXTURE_COORDINATES";
      return problem.empty() ? Array(keyword, count) : problem;
    }
    return Array(keyword, 1); // global or pedigree ids
  }

  std::string_view      m_File;
  std::vector<double> * m_AsciiPoints; // filled while the points are checked, when wanted
  std::size_t           m_At = 0;
  bool                  m_Binary = false;
  bool                  m_OffsetsLayout = false;
  bool                  m_WordTooLong = false;
  unsigned long long    m_Points = 0;     // of the latest POINTS section
  unsigned long long    m_PointsUsed = 0; // highest point index of the cells so far, plus one
  unsigned long long    m_Tuples = 0;     // of the current point or cell data
};

} // namespace

std::string Problem(std::string_view file)
{
  return Checker(file, nullptr).Problem();
}

std::string Problem(std::string_view file, std::vector<double> & asciiPoints)
{
  asciiPoints.clear();
  const std::string problem = Checker(file, &asciiPoints).Problem();
  if (!problem.empty())
    asciiPoints.clear();
  return problem;
}

} // namespace DotweaveMeshCheck
