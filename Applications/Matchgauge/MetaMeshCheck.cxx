#include "MetaMeshCheck.h"

#include "TextReading.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <type_traits>
#include <vector>

namespace
{

// The longest text value taken: MetaIO keeps names and comments in fixed
// buffers.
constexpr std::size_t LongestText = 200;

const std::map<std::string, unsigned int> CellCorners = {
  { "VRT", 1 }, { "LNE", 2 }, { "TRI", 3 }, { "QAD", 4 }, { "PLY", 5 },
  { "TET", 4 }, { "HEX", 8 }, { "QED", 3 }, { "QTR", 6 },
};

// The element types of point and cell data, with their size in binary data.
const std::map<std::string, unsigned int> ValueSizes = {
  { "MET_CHAR", 1 }, { "MET_UCHAR", 1 }, { "MET_SHORT", 2 }, { "MET_USHORT", 2 },
  { "MET_INT", 4 },  { "MET_UINT", 4 },  { "MET_FLOAT", 4 }, { "MET_DOUBLE", 8 },
};

// The point types, with their size in binary data. MetaIO reads ASCII
// points as floats whatever the type, and binary ones as values of the type
// converted to float; the types whose values it gets wrong are refused
// where the points are checked.
const std::map<std::string, unsigned int> PointValueSizes = [] {
  std::map<std::string, unsigned int> sizes = ValueSizes;
  sizes.insert({ { "MET_LONG", 4 }, { "MET_ULONG", 4 }, { "MET_LONG_LONG", 8 }, { "MET_ULONG_LONG", 8 } });
  return sizes;
}();

// The smallest double that MetaIO's conversion to float makes infinite:
// FLT_MAX and half a unit in its last place, rounded to even upwards.
constexpr double FloatOverflow = 0x1.ffffffp+127;

// A decimal number that an input stream reads whole into a float, as
// MetaIO reads it, within the float range.
bool
IsDecimal(std::string_view text)
{
  double value = 0;
  return TextReading::ReadDouble(text, value) && std::fabs(value) <= FLT_MAX;
}

// A whole number in [low, high], without a plus sign and of at most 12
// characters.
bool
IsInteger(std::string_view text, long long low, long long high, long long & value)
{
  return text.size() <= 12 && (text.empty() || text[0] != '+') && TextReading::ReadInteger(text, value) &&
         value >= low && value <= high;
}

std::size_t
CountWords(std::string_view text, bool (*accept)(std::string_view))
{
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < text.size())
  {
    while (i < text.size() && TextReading::IsSpace(text[i]))
    {
      ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && !TextReading::IsSpace(text[i]))
    {
      ++i;
    }
    if (i > start)
    {
      if (!accept(text.substr(start, i - start)))
      {
        return SIZE_MAX;
      }
      ++count;
    }
  }
  return count;
}

class MetaMeshChecker
{
public:
  explicit MetaMeshChecker(std::string_view file)
    : m_File(file)
  {}

  std::string
  Problem()
  {
    std::string problem = Header();
    if (problem.empty())
    {
      problem = Points();
    }
    for (long long type = 0; problem.empty() && type < m_CellTypes; ++type)
    {
      problem = Cells();
    }
    if (problem.empty() && NextKey() == "NCellLinks")
    {
      problem = "cell links are not read";
    }
    if (problem.empty() && NextKey() == "NPointData")
    {
      problem = Data("Point", m_PointDataSize);
    }
    if (problem.empty() && NextKey() == "NCellData")
    {
      problem = Data("Cell", m_CellDataSize);
    }
    SkipSpace();
    if (problem.empty() && m_At != m_File.size())
    {
      problem = "unexpected text after the mesh: \"" + std::string(m_File.substr(m_At, 20)) + "\"";
    }
    return problem;
  }

private:
  void
  SkipSpace()
  {
    while (m_At < m_File.size() && TextReading::IsSpace(m_File[m_At]))
    {
      ++m_At;
    }
  }

  // The key of the next header line, without moving on.
  std::string
  NextKey()
  {
    SkipSpace();
    std::size_t end = m_At;
    while (end < m_File.size() &&
           ((m_File[end] >= 'A' && m_File[end] <= 'Z') || (m_File[end] >= 'a' && m_File[end] <= 'z')))
    {
      ++end;
    }
    return std::string(m_File.substr(m_At, end - m_At));
  }

  // A header line "Key = Value"; the value runs to the line end.
  bool
  HeaderLine(std::string & key, std::string & value)
  {
    key = NextKey();
    m_At += key.size();
    if (key.empty() || m_File.substr(m_At, 2) != " =")
    {
      return false;
    }
    m_At += 2;
    const std::size_t end = m_File.find('\n', m_At);
    if (end == std::string_view::npos)
    {
      return false;
    }
    value = std::string(m_File.substr(m_At, end - m_At));
    if (!value.empty() && value[0] == ' ')
    {
      value.erase(0, 1);
    }
    // Lines may end in a carriage return and a line feed, as MetaIO reads
    // them, but not before binary data, which must start where MetaIO
    // starts it.
    m_CarriageReturn = !value.empty() && value.back() == '\r';
    if (m_CarriageReturn)
    {
      value.pop_back();
    }
    m_At = end + 1;
    return true;
  }

  // Expects the header line of `key`; its value is checked by the caller.
  std::string
  Expect(const char * key, std::string & value)
  {
    std::string found;
    if (!HeaderLine(found, value) || found != key)
    {
      return std::string("\"") + key + " = \" expected";
    }
    return "";
  }

  std::string
  Count(const char * key, long long & count)
  {
    std::string value;
    std::string problem = Expect(key, value);
    if (problem.empty() && !IsInteger(value, 0, INT_MAX, count))
    {
      problem = std::string("not a count: ") + key + " = " + value;
    }
    return problem;
  }

  std::string
  HeaderValue(const std::string & key, const std::string & value)
  {
    static const std::set<std::string>              texts = { "Comment", "ObjectType",      "ObjectSubType",
                                                              "Name",    "AcquisitionDate", "PointDim" };
    static const std::map<std::string, std::size_t> numbers = {
      { "Color", 4 },       { "Position", 3 },         { "Origin", 3 },
      { "Offset", 3 },      { "CenterOfRotation", 3 }, { "ElementSpacing", 3 },
      { "Orientation", 9 }, { "Rotation", 9 },         { "TransformMatrix", 9 },
    };
    static const std::set<std::string> flags = { "BinaryData", "BinaryDataByteOrderMSB", "ElementByteOrderMSB",
                                                 "CompressedData" };
    long long                          integer = 0;
    if (texts.count(key))
    {
      return value.size() <= LongestText ? "" : key + " longer than " + std::to_string(LongestText);
    }
    if (numbers.count(key))
    {
      if (key != "Color" && !m_Values.count("NDims"))
      {
        return key + " before NDims";
      }
      return CountWords(value, IsDecimal) == numbers.at(key) ? "" : "malformed " + key + " = " + value;
    }
    if (flags.count(key))
    {
      if (value != "True" && value != "False")
      {
        return "neither True nor False: " + key + " = " + value;
      }
      return key == "CompressedData" && value == "True" ? "compressed data is not read" : "";
    }
    if (key == "NDims")
    {
      return value == "3" ? "" : "not a mesh in 3 dimensions: NDims = " + value;
    }
    if (key == "ID" || key == "ParentID")
    {
      return IsInteger(value, INT_MIN, INT_MAX, integer) ? "" : "not a number: " + key + " = " + value;
    }
    if (key == "AnatomicalOrientation")
    {
      return value.size() == 3 && value.find_first_not_of("RLAPSI") == std::string::npos
               ? ""
               : "malformed AnatomicalOrientation = " + value;
    }
    if (key == "PointType" || key == "PointDataType" || key == "CellDataType")
    {
      const auto & sizes = key == "PointType" ? PointValueSizes : ValueSizes;
      return sizes.count(value) ? "" : "unknown element type: " + key + " = " + value;
    }
    if (key == "NCellTypes")
    {
      return IsInteger(value, 0, MET_CELL_TYPES, integer) ? "" : "malformed NCellTypes = " + value;
    }
    if (key == "NPoints")
    {
      return IsInteger(value, 0, INT_MAX, integer) ? "" : "not a count: NPoints = " + value;
    }
    return "unknown header field " + key;
  }

  std::string
  Header()
  {
    std::string key, value;
    while (true)
    {
      if (!HeaderLine(key, value))
      {
        // Not even the first line: most likely another kind of file, such
        // as a VTK mesh.
        return std::string("no header line \"Key = Value\" where one is expected") +
               (m_Values.empty() ? "; a Meta mesh is expected, with a text header such as \"ObjectType = Mesh\"" : "");
      }
      if (key == "Points")
      {
        break;
      }
      if (m_Values.count(key))
      {
        return "header field " + key + " given twice";
      }
      const std::string problem = HeaderValue(key, value);
      if (!problem.empty())
      {
        return problem;
      }
      m_Values[key] = value;
    }
    for (const char * required : { "NDims", "NPoints", "PointType", "PointDataType", "CellDataType", "PointDim" })
    {
      if (!m_Values.count(required))
      {
        return std::string("no ") + required + " in the header";
      }
    }
    if (!value.empty())
    {
      return "text after \"Points =\"";
    }
    IsInteger(m_Values["NPoints"], 0, INT_MAX, m_Points);
    m_CellTypes = 1;
    if (m_Values.count("NCellTypes"))
    {
      IsInteger(m_Values["NCellTypes"], 0, MET_CELL_TYPES, m_CellTypes);
    }
    m_Binary = m_Values["BinaryData"] == "True";
    m_PointType = m_Values["PointType"];
    m_PointDataSize = ValueSizes.at(m_Values["PointDataType"]);
    m_CellDataSize = ValueSizes.at(m_Values["CellDataType"]);
    if (m_Binary && (m_PointType == "MET_LONG_LONG" || m_PointType == "MET_ULONG_LONG"))
    {
      return "binary " + m_PointType + " points are not read: MetaIO reads them as zeros";
    }
    return "";
  }

  // A binary value as MetaIO reads it: little-endian, whatever the header's
  // byte-order fields say (MetaIO does not look at them for a mesh).
  template <typename TValue>
  TValue
  Binary(std::size_t at) const
  {
    static_assert(sizeof(TValue) == 4 || sizeof(TValue) == 8, "4 or 8 bytes");
    using Bits = std::conditional_t<sizeof(TValue) == 4, std::uint32_t, std::uint64_t>;
    Bits bits = 0;
    for (std::size_t i = 0; i < sizeof(TValue); ++i)
    {
      bits |= Bits(static_cast<unsigned char>(m_File[at + i])) << (8 * i);
    }
    TValue value;
    std::memcpy(&value, &bits, sizeof(TValue));
    return value;
  }

  // Why coordinate `axis` of the binary point record at `record`, whose
  // values take `valueSize` bytes each, cannot be taken, or an empty text. MetaIO reads a MET_LONG as unsigned and stores
  // every value as a float; a real that is not a finite number is refused as
  // an ASCII one is, but named by its point, since it has no text to show.
  std::string
  BinaryCoordinateProblem(std::size_t record, std::size_t axis, std::size_t valueSize) const
  {
    const std::size_t at = record + 4 + axis * valueSize;
    if (m_PointType == "MET_LONG")
    {
      const std::int32_t value = Binary<std::int32_t>(at);
      if (value < 0)
      {
        return "a negative binary MET_LONG coordinate (" + std::to_string(value) + "), which MetaIO reads as " +
               std::to_string(static_cast<std::uint32_t>(value));
      }
    }
    if (m_PointType != "MET_FLOAT" && m_PointType != "MET_DOUBLE")
    {
      return "";
    }
    const double value = m_PointType == "MET_FLOAT" ? Binary<float>(at) : Binary<double>(at);
    if (!std::isfinite(value))
    {
      // The sign of a NaN means nothing, and printing would show it.
      const char * shown = std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
      return std::string("not a finite number \"") + shown + "\" among the points: the " + "xyz"[axis] +
             " coordinate of point " + std::to_string(Binary<std::int32_t>(record));
    }
    if (std::fabs(value) >= FloatOverflow)
    {
      std::ostringstream text;
      text << "a binary coordinate (" << value << ") beyond the float range in which MetaIO stores points";
      return text.str();
    }
    return "";
  }

  // The number that starts an item: within [low, high] and, when `seen`
  // records the numbers so far, not given before.
  static std::string
  ItemNumber(const char * what, long long number, long long low, long long high, std::vector<bool> * seen)
  {
    if (number < low || number > high)
    {
      return std::string(what) + " numbered " + std::to_string(number) + ", outside " + std::to_string(low) + " … " +
             std::to_string(high);
    }
    if (seen && (*seen)[number - low])
    {
      return "two " + std::string(what) + " numbered " + std::to_string(number);
    }
    if (seen)
    {
      (*seen)[number - low] = true;
    }
    return "";
  }

  // `count` records of `size` bytes, each starting with its number.
  std::string
  BinaryBlock(const char *        what,
              long long           count,
              std::size_t         size,
              long long           low,
              long long           high,
              std::vector<bool> * seen = nullptr)
  {
    if (m_CarriageReturn)
    {
      return std::string("a carriage return before the binary ") + what;
    }
    if (static_cast<unsigned long long>(count) > (m_File.size() - m_At) / size)
    {
      return std::string("fewer ") + what + " than the header announces";
    }
    for (long long item = 0; item < count; ++item)
    {
      const std::string problem =
        ItemNumber(what, Binary<std::int32_t>(m_At + static_cast<std::size_t>(item) * size), low, high, seen);
      if (!problem.empty())
      {
        return problem;
      }
    }
    m_At += static_cast<std::size_t>(count) * size;
    return "";
  }

  // `count` items of `words` numbers each, as an input stream reads them:
  // the item's number first, the others decimal numbers (or, with
  // `integers`, whole numbers). Like MetaIO, one character after the last
  // number is taken and the rest of its line skipped.
  std::string
  AsciiBlock(const char *        what,
             long long           count,
             unsigned int        words,
             long long           low,
             long long           high,
             bool                integers,
             std::vector<bool> * seen = nullptr)
  {
    for (long long item = 0; item < count; ++item)
    {
      for (unsigned int word = 0; word < words; ++word)
      {
        SkipSpace();
        const std::size_t start = m_At;
        while (m_At < m_File.size() && !TextReading::IsSpace(m_File[m_At]))
        {
          ++m_At;
        }
        const std::string_view text = m_File.substr(start, m_At - start);
        long long              value = 0;
        const bool readable = word == 0 || integers ? IsInteger(text, INT_MIN, INT_MAX, value) : IsDecimal(text);
        if (text.empty())
        {
          return std::string("fewer ") + what + " than the header announces";
        }
        if (!readable)
        {
          return std::string("unreadable number \"") + std::string(text.substr(0, 40)) + "\" among the " + what;
        }
        const std::string problem = word == 0 ? ItemNumber(what, value, low, high, seen) : "";
        if (!problem.empty())
        {
          return problem;
        }
      }
    }
    if (count > 0 && m_At < m_File.size())
    {
      ++m_At;
    }
    const std::size_t end = m_File.find('\n', m_At);
    m_At = end == std::string_view::npos ? m_File.size() : end + 1;
    return "";
  }

  // Points numbered 0 … NPoints − 1, each once: the converter stores point
  // i at index i. The record of the numbers seen is made only for as many
  // points as the file has bytes left, so that its size bounds the record;
  // a binary block refuses a larger count before it reads a number.
  std::string
  Points()
  {
    const bool        room = static_cast<unsigned long long>(m_Points) <= m_File.size() - m_At;
    std::vector<bool> seen(room ? static_cast<std::size_t>(m_Points) : 0, false);
    if (m_Binary)
    {
      const std::size_t start = m_At;
      const std::size_t valueSize = PointValueSizes.at(m_PointType);
      const std::size_t recordSize = 4 + 3 * valueSize;
      std::string       problem = BinaryBlock("points", m_Points, recordSize, 0, m_Points - 1, &seen);
      for (std::size_t value = 0; problem.empty() && value < 3 * static_cast<std::size_t>(m_Points); ++value)
      {
        problem = BinaryCoordinateProblem(start + value / 3 * recordSize, value % 3, valueSize);
      }
      return problem;
    }
    if (!room)
    {
      return "fewer points than the header announces";
    }
    return AsciiBlock("points", m_Points, 4, 0, m_Points - 1, false, &seen);
  }

  std::string
  Cells()
  {
    std::string type;
    long long   count = 0;
    std::string problem = Expect("CellType", type);
    if (problem.empty() && !CellCorners.count(type))
    {
      problem = "unknown cell type " + type;
    }
    if (problem.empty())
    {
      problem = Count("NCells", count);
    }
    std::string empty;
    if (problem.empty())
    {
      problem = Expect("Cells", empty);
    }
    if (!problem.empty())
    {
      return problem;
    }
    const unsigned int corners = CellCorners.at(type);
    if (m_Binary)
    {
      return BinaryBlock("cells", count, 4 * (1 + corners), INT_MIN, INT_MAX);
    }
    return AsciiBlock("cells", count, 1 + corners, 0, INT_MAX, true);
  }

  // Point or cell data: always binary, an identifier and a value each.
  std::string
  Data(const std::string & kind, unsigned int valueSize)
  {
    long long   count = 0, size = 0;
    std::string empty;
    std::string problem = Count(("N" + kind + "Data").c_str(), count);
    if (problem.empty())
    {
      problem = Count((kind + "DataSize").c_str(), size);
    }
    if (problem.empty())
    {
      problem = Expect((kind + "Data").c_str(), empty);
    }
    if (problem.empty() && size != count * (4 + valueSize))
    {
      problem = kind + "DataSize " + std::to_string(size) + " does not hold " + std::to_string(count) + " values";
    }
    if (problem.empty())
    {
      problem = BinaryBlock((kind + " data").c_str(), count, 4 + valueSize, INT_MIN, INT_MAX);
    }
    return problem;
  }

  static constexpr long long MET_CELL_TYPES = 9;

  std::string_view                   m_File;
  std::size_t                        m_At = 0;
  std::map<std::string, std::string> m_Values;
  long long                          m_Points = 0;
  long long                          m_CellTypes = 1;
  bool                               m_Binary = false;
  std::string                        m_PointType;
  bool                               m_CarriageReturn = false; // on the last header line
  unsigned int                       m_PointDataSize = 4;
  unsigned int                       m_CellDataSize = 4;
};

} // namespace

std::string
MetaMeshProblem(std::string_view file)
{
  return MetaMeshChecker(file).Problem();
}
