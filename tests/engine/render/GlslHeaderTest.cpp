// The header in front of every shader body: GLSL 3.30 core on the desktop, GLSL ES 3.00 in the browser.
#include "engine/render/gl/GlslHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GlslDialect;

TEST(GlslHeaderTest, EachDialectGetsItsVersionLineAndAFloatPrecision) {
    struct Case {
        GlslDialect dialect;
        std::string versionLine;
        std::string precision;
    };
    // ES fragment shaders have no default float precision, and mediump is too coarse on a phone
    // for world positions: the browser's header must give highp.
    const Case cases[] = {
        {GlslDialect::Desktop, "#version 330 core\n", "precision mediump float;"},
        {GlslDialect::Es, "#version 300 es\n", "precision highp float;"},
    };
    for (const Case& c : cases) {
        const std::string header = engine::GlslHeader(c.dialect);
        EXPECT_TRUE(header.starts_with(c.versionLine)) << header;  // the version must be the first line
        EXPECT_NE(header.find(c.precision), std::string::npos) << header;
        EXPECT_TRUE(header.ends_with("\n")) << "the body starts on a line of its own";
    }
}

TEST(GlslHeaderTest, NativeBuildsCompileForTheDesktop) {
    EXPECT_EQ(engine::BuildGlslDialect(), GlslDialect::Desktop);
}

}  // namespace
