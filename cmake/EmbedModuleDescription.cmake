# Writes OUTPUT, a C++ source defining GetXMLModuleDescription() that returns
# the bytes of INPUT followed by a terminating zero.
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
string(REGEX REPLACE "(('\\\\x[0-9a-f][0-9a-f]',){16})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUTPUT}
"// Generated from ${INPUT}; do not edit.
#include \"ModuleDescription.h\"

const char * GetXMLModuleDescription()
{
  static const char XMLModuleDescription[] = {
  ${bytes}'\\0' };
  return XMLModuleDescription;
}
")
