/*
 * Parses a module description XML with expat into an XmlElement tree and compares it, field by
 * field, with the texts and parameter table a program gives the command-line frame. ParseState
 * keeps a stack of open elements: a start pushes the new element, an end pops it, and character
 * data is appended to the innermost one. CompareDescription gathers every mismatch as a readable
 * line instead of stopping at the first, and it matches parameter elements to table rows by
 * position.
 */
#include "ModuleDescriptionCheck.h"

#include <map>
#include <stdexcept>

#include <expat.h>

namespace TestSupport
{
namespace
{

// root owns the whole tree; open holds pointers into it, from the root down to the innermost
// element not yet closed.
struct ParseState
{
  XmlElement                root;
  std::vector<XmlElement *> open;
};

void XMLCALL StartElement(void * data, const XML_Char * name, const XML_Char **)
{
  auto * state = static_cast<ParseState *>(data);
  // The first start element fills root in place instead of being added as a child.
  if (state->open.empty())
  {
    state->root.name = name;
    state->open.push_back(&state->root);
    return;
  }
  XmlElement & parent = *state->open.back();
  // The push can reallocate parent.children, but the only earlier siblings it could move are
  // already closed and popped, and parent itself sits in a vector that does not grow while it is
  // open, so the pointers in open stay valid.
  parent.children.push_back(XmlElement{ name, {}, {} });
  state->open.push_back(&parent.children.back());
}

void XMLCALL EndElement(void * data, const XML_Char *)
{
  // Closing the innermost element makes later text and children go to its parent.
  static_cast<ParseState *>(data)->open.pop_back();
}

void XMLCALL CharacterData(void * data, const XML_Char * s, int len)
{
  auto * state = static_cast<ParseState *>(data);
  // Text arriving when no element is open is dropped.
  if (!state->open.empty())
    state->open.back()->text.append(s, static_cast<size_t>(len));
}

// The value type that each kind of parameter element maps to.
std::string KindOf(const ModuleCommandLine::Target & target)
{
  // Goes by the position of the alternative the variant holds: 0 is a path, 1 to 3 are numbers,
  // and any later index reads as boolean.
  switch (target.index())
  {
    case 0:
      return "file|directory";
    case 1:
      return "integer";
    case 2:
      return "float";
    case 3:
      return "double";
    default:
      return "boolean";
  }
}

bool KindMatches(const std::string & element, const ModuleCommandLine::Target & target)
{
  const std::string kind = KindOf(target);
  // A path target accepts either a file or a directory element.
  if (kind == "file|directory")
    return element == "file" || element == "directory";
  return element == kind;
}

bool IsParameterKind(const std::string & name)
{
  return name == "file" || name == "directory" || name == "integer" || name == "float" ||
         name == "double" || name == "boolean";
}

} // namespace

const XmlElement * XmlElement::Child(const std::string & childName) const
{
  for (const auto & c : children)
    if (c.name == childName)
      return &c;
  return nullptr;
}

std::vector<const XmlElement *> XmlElement::Children(const std::string & childName) const
{
  std::vector<const XmlElement *> result;
  for (const auto & c : children)
    if (c.name == childName)
      result.push_back(&c);
  return result;
}

std::string XmlElement::ChildText(const std::string & childName) const
{
  const XmlElement * c = Child(childName);
  return c ? Trim(c->text) : std::string();
}

std::string Trim(const std::string & text)
{
  // Text that is all blanks, or empty, trims to an empty string.
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos)
    return std::string();
  const auto last = text.find_last_not_of(" \t\r\n");
  // For "  a b \n", first is 2 and last is 4, giving substr(2, 3) = "a b".
  return text.substr(first, last - first + 1);
}

XmlElement ParseXml(const std::string & document)
{
  ParseState state;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(parser, StartElement, EndElement);
  XML_SetCharacterDataHandler(parser, CharacterData);
  // The whole document goes in one call marked final, so an unclosed element is reported as an
  // error instead of waiting for more input.
  const bool ok =
    XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
  // The message is read before the parser is freed, since the error code lives in the parser.
  const std::string message = ok ? "" : XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  if (!ok)
    throw std::runtime_error("XML not well-formed: " + message);
  return state.root;
}

std::vector<std::string> CompareDescription(const std::string &                               xml,
                                            const ModuleCommandLine::ModuleTexts &            texts,
                                            const std::vector<ModuleCommandLine::Parameter> & table)
{
  std::vector<std::string> differences;
  const XmlElement         root = ParseXml(xml);
  // Records a line only when the two texts differ, so an empty result means full agreement.
  auto                     expect = [&](const std::string & what, const std::string & inXml,
                    const std::string & inCode) {
    if (inXml != inCode)
      differences.push_back(what + ": description has \"" + inXml + "\", program has \"" + inCode +
                                                "\"");
  };

  if (root.name != "executable")
    differences.push_back("root element is " + root.name);
  expect("description", root.ChildText("description"), texts.description);
  expect("version", root.ChildText("version"), texts.version);
  const auto contributors = root.Children("contributor");
  // Only the last contributor element is compared; with none, the expected text is compared
  // against an empty string.
  expect("contributor", contributors.empty() ? "" : Trim(contributors.back()->text),
         texts.contributor);
  expect("acknowledgements", root.ChildText("acknowledgements"), texts.acknowledgements);

  std::vector<const XmlElement *> parameters;
  // Parameter elements from every parameters group, in document order; other children such as
  // labels are skipped, so position i lines up with table row i.
  for (const XmlElement * group : root.Children("parameters"))
    for (const auto & element : group->children)
      if (IsParameterKind(element.name))
        parameters.push_back(&element);

  // A count mismatch is reported once here; the loop below still compares the common prefix.
  if (parameters.size() != table.size())
    differences.push_back("description has " + std::to_string(parameters.size()) +
                          " parameters, table has " + std::to_string(table.size()));
  for (size_t i = 0; i < parameters.size() && i < table.size(); ++i)
  {
    const XmlElement &                   e = *parameters[i];
    const ModuleCommandLine::Parameter & p = table[i];
    const std::string where = "parameter " + std::to_string(i) + " (" + p.name + ")";
    expect(where + " name", e.ChildText("name"), p.name);
    if (!KindMatches(e.name, p.target))
      differences.push_back(where + ": kind " + e.name + " does not match type " +
                            KindOf(p.target));
    std::string flag = e.ChildText("longflag");
    // Leading dashes are stripped, so "--output" compares as "output".
    while (!flag.empty() && flag[0] == '-')
      flag.erase(0, 1);
    expect(where + " long flag", flag, p.longName);
    const std::string index = e.ChildText("index");
    // A position of 0 means no index, so the index element must be absent or blank; position 2
    // must read "2".
    expect(where + " index", index, p.position > 0 ? std::to_string(p.position) : std::string());
    expect(where + " default", e.ChildText("default"), p.defaultText);
    expect(where + " description", e.ChildText("description"), p.description);
  }
  return differences;
}

} // namespace TestSupport
