// Tests of the process-wide current text metrics.
#include "FixedTextMetrics.h"
#include "QtTextMetrics.h"

#include <gtest/gtest.h>

TEST(TextMetrics, CurrentIsTheQtMetricsUnlessReplacedForAScope)
{
    EXPECT_NE(dynamic_cast<const QtTextMetrics*>(TextMetrics::current().get()), nullptr);
    // The Scope installs the fixed metrics only until it is destroyed at the closing brace, after
    // which current() hands back the Qt metrics again.
    auto fixed = std::make_shared<FixedTextMetrics>(0.5);
    {
        TextMetrics::Scope scope(fixed);
        EXPECT_EQ(TextMetrics::current(), fixed);
        EXPECT_DOUBLE_EQ(TextMetrics::current()->width(TextMetrics::Font{}, QStringLiteral("ab")), 12);
    }
    EXPECT_NE(dynamic_cast<const QtTextMetrics*>(TextMetrics::current().get()), nullptr);

    // setCurrent has no scope to undo it, and the metrics are shared by the whole process, so the
    // test itself must put the Qt metrics back before it ends.
    TextMetrics::setCurrent(fixed);
    TextMetrics::setCurrent(nullptr); // null restores the Qt metrics, never leaves none
    ASSERT_NE(TextMetrics::current(), nullptr);
    EXPECT_NE(dynamic_cast<const QtTextMetrics*>(TextMetrics::current().get()), nullptr);
}
