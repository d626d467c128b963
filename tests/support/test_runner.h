#pragma once

#include <QObject>

#include <memory>

namespace testsupport {

// The application object a test class runs under, as QTEST_APPLESS_MAIN, QTEST_GUILESS_MAIN and QTEST_MAIN make it.
enum class TestApp { None, Core, Gui };

using TestFactory = std::unique_ptr<QObject> (*)();

// Adds a test class to those of the executable; QUILLORA_TEST_CLASS calls it.
bool registerTestClass(const char* name, TestApp app, TestFactory make);

// The main of an executable of several test classes: "<exe> <Class> [QTest arguments]" runs that class alone;
// "<exe> [QTest options]" runs every class, each in a process of its own. Returns as QTest::qExec does.
int runTestClasses(int argc, char* argv[]);

} // namespace testsupport

// Stands for QTEST_APPLESS_MAIN (None), QTEST_GUILESS_MAIN (Core) or QTEST_MAIN (Gui) in a test file whose class
// shares its executable with others.
#define QUILLORA_TEST_CLASS(Class, app)                                                                              \
    [[maybe_unused]] static const bool quilloraRegistered##Class = testsupport::registerTestClass(                   \
        #Class, testsupport::TestApp::app, [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); })
