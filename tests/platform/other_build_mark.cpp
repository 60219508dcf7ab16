// Built into a second connection probe module only: the same sources and
// entry point with one more object, as another build of the program would
// make it. The mark is exported so that no linker drops it.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT const char korvaneOtherBuildMark[] = "another build";
