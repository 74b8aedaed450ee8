// Forced into the ITK translation units of the fuzz build. Debian's ITK
// headers recognise only GCC and stop any other compiler; clang accepts the
// same language features, so the detection header is read as GCC would
// read it, once, before anything else includes it.
#pragma push_macro("__clang__")
#pragma push_macro("__GNUC__")
#pragma push_macro("__GNUC_MINOR__")
#undef __clang__
#undef __GNUC__
#undef __GNUC_MINOR__
#define __GNUC__ 12
#define __GNUC_MINOR__ 2
#include <itk_compiler_detection.h>
#pragma pop_macro("__GNUC_MINOR__")
#pragma pop_macro("__GNUC__")
#pragma pop_macro("__clang__")
