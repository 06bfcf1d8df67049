/*
 * Defines the class information behind the two test objects' PLATFORM_CLASS() declarations.
 */
#include "AmfTestObjects.h"

namespace amftest {

PLATFORM_DEFINE_CLASS(Token, "test::Token", objectClassInfo())
PLATFORM_DEFINE_CLASS(Holder, "test::Holder", objectClassInfo())

} // namespace amftest
