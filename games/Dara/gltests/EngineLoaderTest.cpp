// The engine on a display with OpenGL: the view's OpenGL is usable as it comes, and a table closed while
// the texture loader still fills the store ends the loader before the store is freed.
// GlScene.h first: its unqualified testing:: names must find GoogleTest's.
#include "GlScene.h"

#include "../tests/DaraEngineTable.h"

namespace Dara::tabletests {
namespace {

class EngineLoaderTest : public DaraEngineTable {};

TEST_F(EngineLoaderTest, TheTableClosedMidLoadJoinsTheLoaderBeforeTheStoreGoes) {
    app.withOpenGl = false; // the plain engine: the view's own OpenGL check stands
    StartTable();
    ASSERT_TRUE(View().m_glUsable);
    ASSERT_NE(View().GetLoaderThread(), nullptr) << "the loader runs";
    EXPECT_LT(GetTextureStore()->GetLoadProgress(), GetTextureStore()->GetLoadTotal());
    harness.reset();
    EXPECT_FALSE(BoxShown(u"OpenGL 1.2"));
}

} // namespace
} // namespace Dara::tabletests
