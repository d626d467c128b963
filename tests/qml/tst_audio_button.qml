import QtQuick
import QtTest
import Quillora

Item {
    id: root

    width: 400
    height: 300

    FakeNavigatorHost {
        id: host
    }
    Component {
        id: buttonComponent

        AudioButton {
            text: "faro.El faro está aquí."
            langCode: "es"
        }
    }

    TestCase {
        name: "AudioButton"
        when: windowShown

        function init() {
            Navigator.host = host;
            host.notices = [];
        }

        function startSession(features) {
            testSession.answerSession({ langs: ["es"], coins: 5, features: features });
            testSession.startSession("es");
        }

        function test_switchedOffFeatureDrawsNothing() {
            startSession(["word-lookup"]);
            const button = createTemporaryObject(buttonComponent, root);
            verify(!button.visible);
            compare(button.implicitWidth, 0);
            compare(button.implicitHeight, 0);
        }

        function test_sizeIsTheCallersChoice() {
            startSession(["audio"]);
            const button = createTemporaryObject(buttonComponent, root, { size: 24 });
            verify(button.visible);
            compare(button.implicitWidth, 24);
            compare(button.implicitHeight, 24);
            const play = findChild(button, "playButton");
            verify(play.visible);
            compare(play.width, 24);
            compare(play.Accessible.name, "Прослушать: faro.El faro está aquí.");
            verify(!findChild(button, "playingIndicator").visible);
        }

        function test_synthesisRefreshesTheBalanceOnceAndTheAddressIsKept() {
            startSession(["audio"]);
            // Nothing answers at the address, so each playback fails after the synthesis.
            const answer = { result: { audioUrl: "https://localhost:1/a.wav" }, statusCode: 200 };
            testSession.answer("POST", "/api/tts/synthesize", 200, JSON.stringify(answer));
            testSession.answer("GET", "/api/auth/coins", 200, JSON.stringify({ result: { coins: 11 }, statusCode: 200 }));
            const synthesized = testSession.requestCount("POST", "/api/tts/synthesize");
            const refreshed = testSession.requestCount("GET", "/api/auth/coins");
            const button = createTemporaryObject(buttonComponent, root);
            const play = findChild(button, "playButton");

            mouseClick(play);
            tryCompare(host.notices, "length", 1, 5000);
            compare(host.notices[0].text, "");
            tryVerify(() => Session.coins === 11);
            compare(testSession.requestCount("GET", "/api/auth/coins"), refreshed + 1);

            mouseClick(play);
            tryCompare(host.notices, "length", 2, 5000);
            verify(!button.isPlaying);
            compare(testSession.requestCount("POST", "/api/tts/synthesize"), synthesized + 1);
            compare(testSession.requestCount("GET", "/api/auth/coins"), refreshed + 1);

            // A button given another text (a list's reused row) speaks that text, never the last one's speech.
            for (const text of ["luz.La luz está aquí.", "faro.El faro está aquí."]) {
                button.text = text;
                mouseClick(play);
                tryCompare(host.notices, "length", host.notices.length + 1, 5000);
            }
            compare(testSession.requestCount("POST", "/api/tts/synthesize"), synthesized + 3);
        }

        function test_failureShowsItsNoticeAndBringsThePlayIconBack_data() {
            return [
                {
                    tag: "envelope error", status: 200, notice: "Недостаточно монет",
                    body: JSON.stringify({ error: "Недостаточно монет", statusCode: 402 })
                },
                { tag: "HTTP 500", status: 500, notice: "", body: JSON.stringify({ result: { audioUrl: "x" } }) },
            ];
        }
        function test_failureShowsItsNoticeAndBringsThePlayIconBack(data) {
            startSession(["audio"]);
            // Slow enough to see the indicator in place of the icon.
            testSession.answer("POST", "/api/tts/synthesize", data.status, data.body, 300);
            const synthesized = testSession.requestCount("POST", "/api/tts/synthesize");
            const refreshed = testSession.requestCount("GET", "/api/auth/coins");
            const button = createTemporaryObject(buttonComponent, root);
            const play = findChild(button, "playButton");
            const indicator = findChild(button, "playingIndicator");

            mouseClick(play);
            verify(button.isPlaying);
            verify(indicator.visible);
            verify(!play.visible);
            compare(indicator.width, 16);
            compare(indicator.height, 16);
            mouseClick(indicator); // takes no taps

            tryCompare(button, "isPlaying", false, 5000);
            verify(play.visible);
            verify(!indicator.visible);
            compare(host.notices.length, 1);
            compare(host.notices[0].text, data.notice);
            compare(host.notices[0].actionText, "");
            compare(testSession.requestCount("POST", "/api/tts/synthesize"), synthesized + 1);
            compare(testSession.requestCount("GET", "/api/auth/coins"), refreshed);

            // The next tap asks the service again.
            mouseClick(play);
            tryCompare(button, "isPlaying", false, 5000);
            compare(testSession.requestCount("POST", "/api/tts/synthesize"), synthesized + 2);
            compare(host.notices.length, 2);
        }
    }
}
