/*
 * Follows a device from reset through one scene to a second reset: the painter is null before the
 * first scene, drawing made in the scene remains in the back buffer after it ends, and a reset
 * gives opaque black.
 */
#include "brannic/CD3DDevice.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

TEST(D3DDevice, DrawsOnlyInsideAScene) {
    CD3DDevice device;
    EXPECT_EQ(device.Painter(), nullptr);
    device.ResetDevice(40, 30);
    EXPECT_EQ(device.GetWidth(), 40);
    EXPECT_EQ(device.GetHeight(), 30);
    EXPECT_EQ(device.BackBuffer().pixel(5, 5), 0xFF000000U);

    device.BeginScene();
    ASSERT_NE(device.Painter(), nullptr);
    device.Clear(0xFF336699);
    // Covers x and y from 10 to 14, so (12, 12) turns red while (0, 0) keeps the clear colour.
    device.Painter()->fillRect(10, 10, 5, 5, QColor(255, 0, 0));
    device.EndScene();
    EXPECT_FALSE(device.InScene());
    EXPECT_EQ(device.BackBuffer().pixel(0, 0), 0xFF336699U);
    EXPECT_EQ(device.BackBuffer().pixel(12, 12), 0xFFFF0000U);

    device.ResetDevice(20, 20); // a reset ends nothing twice and starts from black
    EXPECT_EQ(device.BackBuffer().pixel(12, 12), 0xFF000000U);
}
