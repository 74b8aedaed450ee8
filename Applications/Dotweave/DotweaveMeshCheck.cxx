#include "DotweaveMeshCheck.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "DotweaveFiles.h"

namespace DotweaveMeshCheck
{

namespace
{

// The reader takes words and header lines into buffers of 256 characters.
constexpr std::size_t LongestWord = 255;

enum class Kind
{
  Real,
  Integer
};

struct ValueType
{
  Kind          kind;
  std::size_t   binarySize; // 0: not read from binary files
  long double   low, high;
};

const std::map<std::string, ValueType> & ValueTypes()
{
  static const std::map<std::string, ValueType> types = {
    { "unsigned_char", { Kind::Integer, 1, 0, 255 } },
    { "char", { Kind::Integer, 1, -128, 127 } },
    { "short", { Kind::Integer, 2, -32768, 32767 } },
    { "unsigned_short", { Kind::Integer, 2, 0, 65535 } },
    { "int", { Kind::Integer, 4, -2147483648.0L, 2147483647.0L } },
    { "unsigned_int", { Kind::Integer, 4, 0, 4294967295.0L } },
    { "long", { Kind::Integer, 0, -9.2e18L, 9.2e18L } },
    { "unsigned_long", { Kind::Integer, 0, 0, 1.8e19L } },
    { "vtktypeint64", { Kind::Integer, 8, -9.2e18L, 9.2e18L } },
    { "vtktypeuint64", { Kind::Integer, 8, 0, 1.8e19L } },
    { "float", { Kind::Real, 4, -FLT_MAX, FLT_MAX } },
    { "double", { Kind::Real, 8, -DBL_MAX, DBL_MAX } },
  };
  return types;
}

bool IsSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Lower(std::string_view text)
{
  std::string lower(text);
  for (char & c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A number as an input stream reads it whole: decimal digits with an
// optional sign, point and exponent (no hexadecimal, infinity or NaN), and,
// for an integer type, digits only; within the type's range.
bool IsNumber(std::string_view word, const ValueType & type)
{
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-'))
    ++i;
  bool digits = false, point = false, exponent = false;
  for (; i < word.size(); ++i)
  {
    const char c = word[i];
    if (c >= '0' && c <= '9')
      digits = true;
    else if (c == '.' && !point && !exponent && type.kind == Kind::Real)
      point = true;
    else if ((c == 'e' || c == 'E') && digits && !exponent && type.kind == Kind::Real)
    {
      exponent = true;
      digits = false;
      if (i + 1 < word.size() && (word[i + 1] == '+' || word[i + 1] == '-'))
        ++i;
    }
    else
      return false;
  }
  if (!digits)
    return false;
  const long double value = std::strtold(std::string(word).c_str(), nullptr);
  return std::isfinite(value) && value >= type.low && value <= type.high;
}

class Checker
{
public:
  explicit Checker(std::string_view file)
    : m_File(file)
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
  // A header line, as the reader reads it.
  bool Line(std::string & line)
  {
    const std::size_t end = m_File.find('\n', m_At);
    if (end == std::string_view::npos || end - m_At > LongestWord)
      return false;
    line = std::string(m_File.substr(m_At, end - m_At));
    m_At = end + 1;
    return true;
  }

  // The next whitespace-separated word, empty at the end of the file or
  // when the word is too long for the reader's buffer.
  std::string_view Word()
  {
    while (m_At < m_File.size() && IsSpace(m_File[m_At]))
      ++m_At;
    const std::size_t start = m_At;
    while (m_At < m_File.size() && !IsSpace(m_File[m_At]))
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
    static const ValueType counts{ Kind::Integer, 0, 0, 2147483647.0L };
    const std::string_view word = Word();
    if (!IsNumber(word, counts))
      return "not a count after " + what + ": \"" + std::string(word) + "\"";
    count = std::strtoull(std::string(word).c_str(), nullptr, 10);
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
      if (!IsSpace(m_File[m_At]))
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
      if (!IsNumber(word, type))
        return "unreadable value \"" + std::string(word.substr(0, 40)) + "\" in " + what;
      if (!take(type.kind == Kind::Integer ? static_cast<long double>(
                                               std::strtoll(std::string(word).c_str(), nullptr, 10))
                                           : 0.0L))
        return "a value out of place in " + what;
    }
    return "";
  }

  std::string Values(const std::string & what, unsigned long long count, const ValueType & type)
  {
    return Values(what, count, type, [](long double) { return true; });
  }

  // Binary values are big-endian; only integers are looked at.
  long double BinaryValue(const ValueType & type) const
  {
    if (type.kind != Kind::Integer)
      return 0;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < type.binarySize; ++i)
      bits = (bits << 8) | static_cast<unsigned char>(m_File[m_At + i]);
    if (type.low < 0 && type.binarySize < 8 && (bits >> (8 * type.binarySize - 1)) != 0)
      return static_cast<long double>(bits) - std::ldexp(1.0L, static_cast<int>(8 * type.binarySize));
    if (type.low < 0 && type.binarySize == 8)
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

  bool IsPointIndex(long double value) const
  {
    return value >= 0 && value < static_cast<long double>(m_Points);
  }

  std::string Points()
  {
    const ValueType * type = nullptr;
    unsigned long long values = 0;
    std::string        problem = Count("POINTS", m_Points);
    if (problem.empty())
      problem = Type("POINTS", type);
    if (problem.empty())
      problem = Product("POINTS", m_Points, 3, values);
    if (problem.empty())
      problem = Values("POINTS", values, *type);
    return problem;
  }

  // Cells as a count of cells and a list of their sizes, each followed by
  // that many point indices.
  std::string LegacyCells(const std::string & what)
  {
    static const ValueType integers{ Kind::Integer, 4, -2147483648.0L, 2147483647.0L };
    unsigned long long     cells = 0, size = 0;
    std::string            problem = TwoCounts(what, cells, size);
    if (!problem.empty())
      return problem;
    unsigned long long cellsDone = 0, left = 0; // indices left in the current cell
    problem = Values(what, size, integers, [&](long double value) {
      if (left > 0)
      {
        --left;
        return IsPointIndex(value);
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
    if (Lower(Word()) != "offsets" || !Type(what, type).empty() || type->kind != Kind::Integer)
      return "no integer OFFSETS in " + what;
    long double        previous = 0;
    unsigned long long index = 0;
    problem = Values(what, offsets, *type, [&](long double value) {
      const bool inOrder = index == 0 ? value == 0 : value >= previous;
      const bool last = ++index == offsets;
      previous = value;
      return inOrder && (!last || value == static_cast<long double>(connectivity));
    });
    if (!problem.empty())
      return problem;
    if (Lower(Word()) != "connectivity" || !Type(what, type).empty() || type->kind != Kind::Integer)
      return "no integer CONNECTIVITY in " + what;
    return Values(what, connectivity, *type, [this](long double value) { return IsPointIndex(value); });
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
      problem = Values(what, values, *type);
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
      unsigned long long components = 0, tuples = 0, values = 0;
      const ValueType *  type = nullptr;
      if (Word().empty())
        return "fewer arrays than announced in FIELD";
      problem = Count("a FIELD array", components);
      if (problem.empty())
        problem = Count("a FIELD array", tuples);
      if (problem.empty())
        problem = Type("a FIELD array", type);
      if (problem.empty())
        problem = Product("a FIELD array", components, tuples, values);
      if (problem.empty())
        problem = Values("a FIELD array", values, *type);
    }
    return problem;
  }

  // The colour values of a lookup table or of colour scalars: unsigned
  // bytes in binary files, numbers in ASCII files.
  std::string Colours(const std::string & what, unsigned long long count)
  {
    static const ValueType bytes{ Kind::Integer, 1, 0, 255 };
    static const ValueType reals{ Kind::Real, 1, -FLT_MAX, FLT_MAX };
    return Values(what, count, m_Binary ? bytes : reals);
  }

  std::string Attribute(const std::string & keyword)
  {
    static const char * const known[] = { "scalars", "lookup_table", "color_scalars", "vectors",
                                          "normals", "tensors", "tensors6", "global_ids",
                                          "pedigree_ids", "texture_coordinates" };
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
      return problem.empty() ? Values(keyword, values, *type) : problem;
    }
    if (keyword == "lookup_table")
    {
      problem = Count(keyword, count);
      if (problem.empty())
        problem = Product(keyword, count, 4, count);
      return problem.empty() ? Colours(keyword, count) : problem;
    }
    if (keyword == "color_scalars")
    {
      problem = Count(keyword, count);
      if (problem.empty() && (count < 1 || count > 4))
        problem = "malformed COLOR_SCALARS";
      unsigned long long values = 0;
      if (problem.empty())
        problem = Product(keyword, m_Tuples, count, values);
      return problem.empty() ? Colours(keyword, values) : problem;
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

  std::string_view   m_File;
  std::size_t        m_At = 0;
  bool               m_Binary = false;
  bool               m_OffsetsLayout = false;
  bool               m_WordTooLong = false;
  unsigned long long m_Points = 0;
  unsigned long long m_Tuples = 0; // of the current point or cell data
};

} // namespace

std::string Problem(std::string_view file)
{
  return Checker(file).Problem();
}

std::string FileProblem(const std::string & path)
{
  std::string text;
  if (!DotweaveFiles::ReadWholeFile(path, text))
    return "cannot be opened";
  return Problem(text);
}

} // namespace DotweaveMeshCheck
