#ifndef ModuleDescription_h
#define ModuleDescription_h

// The module description XML of the program it is linked into, compiled in
// from the program's description file.
const char * GetXMLModuleDescription();

#endif
