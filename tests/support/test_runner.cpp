#include "test_runner.h"

#include <QGuiApplication>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace testsupport {

namespace {

    struct TestClass {
        const char* name;
        TestApp app;
        TestFactory make;
    };

    std::vector<TestClass>& testClasses()
    {
        static std::vector<TestClass> classes;
        return classes;
    }

    const TestClass* findTestClass(const char* name)
    {
        for (const TestClass& test : testClasses()) {
            if (std::strcmp(test.name, name) == 0)
                return &test;
        }
        return nullptr;
    }

    // What QTEST_MAIN and its kin do for one class; argv[0] is the program, the rest goes to QTest.
    int runOne(const TestClass& test, int argc, char* argv[])
    {
        std::unique_ptr<QCoreApplication> app;
        if (test.app == TestApp::Core)
            app = std::make_unique<QCoreApplication>(argc, argv);
        else if (test.app == TestApp::Gui)
            app = std::make_unique<QGuiApplication>(argc, argv);
        if (app)
            app->setAttribute(Qt::AA_Use96Dpi, true);
        const std::unique_ptr<QObject> object = test.make();
        return QTest::qExec(object.get(), argc, argv);
    }

    // Runs "<program> <class> <arguments>" for every class, one after the other; returns how many failed.
    int runEachInItsOwnProcess(int argc, char* argv[])
    {
        int failed = 0;
        for (const TestClass& test : testClasses()) {
            std::vector<char*> arguments { argv[0], const_cast<char*>(test.name) };
            arguments.insert(arguments.end(), argv + 1, argv + argc);
            arguments.push_back(nullptr);
            pid_t child = 0;
            int status = 0;
            if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments.data(), environ) != 0
                || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::fprintf(stderr, "%s: %s failed\n", argv[0], test.name);
                ++failed;
            }
        }
        std::printf("%d of %zu test classes failed\n", failed, testClasses().size());
        return failed;
    }

} // namespace

bool registerTestClass(const char* name, TestApp app, TestFactory make)
{
    testClasses().push_back({ name, app, make });
    return true;
}

int runTestClasses(int argc, char* argv[])
{
    if (argc < 2 || argv[1][0] == '-')
        return runEachInItsOwnProcess(argc, argv);
    const TestClass* test = findTestClass(argv[1]);
    if (!test) {
        std::fprintf(stderr, "%s: no test class %s; this program has:\n", argv[0], argv[1]);
        for (const TestClass& known : testClasses())
            std::fprintf(stderr, "  %s\n", known.name);
        return 1;
    }
    // QTest gets the program name followed by the arguments after the class name.
    argv[1] = argv[0];
    return runOne(*test, argc - 1, argv + 1);
}

} // namespace testsupport
