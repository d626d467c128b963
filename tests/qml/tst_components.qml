import QtQuick
import QtQuick.Controls
import QtTest
import Quillora

Item {
    id: root

    width: 1200
    height: 800

    Component {
        id: confirmComponent

        ConfrimButton {
            text: "Пометить как прочитанную!"
        }
    }
    Component {
        id: bodyComponent

        ConstrainedScreenBody {
            anchors.fill: parent

            Rectangle {
                objectName: "content"
                anchors.fill: parent
            }
        }
    }
    Component {
        id: responsiveComponent

        Text {
            readonly property real size: ResponsiveFont.size(14, width)

            font.pixelSize: size
        }
    }

    TestCase {
        name: "Components"
        when: windowShown

        function test_confirmButtonShowsOnlyTheProgressWhenBusy() {
            const button = createTemporaryObject(confirmComponent, root, { isBusy: true, isConfirmed: true });
            compare(button.height, 80);
            verify(findChild(button, "busy").visible);
            verify(!findChild(button, "confirmed").visible);
            verify(!findChild(button, "plain").visible);
        }

        function test_confirmButtonStates() {
            const button = createTemporaryObject(confirmComponent, root);
            verify(findChild(button, "plain").visible);
            verify(!findChild(button, "busy").visible);
            button.isConfirmed = true;
            verify(findChild(button, "confirmed").visible);
            verify(!findChild(button, "plain").visible);
        }

        function test_bodyIsACentredColumnOf500() {
            const body = createTemporaryObject(bodyComponent, root);
            const content = findChild(body, "content");
            compare(content.width, 500);
            compare(content.mapToItem(root, 0, 0).x, 350);
            root.width = 400;
            compare(content.width, 400);
            root.width = 1200;
        }

        function test_responsiveTextFollowsTheWidth() {
            const text = createTemporaryObject(responsiveComponent, root, { width: 375 });
            fuzzyCompare(text.size, 14, 1e-9);
            text.width = 800;
            fuzzyCompare(text.size, 19.6, 1e-9);
        }
    }
}
