// One QApplication for the whole test program: include this header in every test file that makes
// widgets, images with text, or timers. It is created before the first test and destroyed after the last.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

class QtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        if (QApplication::instance() == nullptr) {
            m_application = std::make_unique<QApplication>(m_argc, m_argv);
        }
    }
    void TearDown() override { m_application.reset(); }

private:
    char m_name[16] = "platform_tests";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<QApplication> m_application;
};

inline ::testing::Environment* const g_qtTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtTestEnvironment);
