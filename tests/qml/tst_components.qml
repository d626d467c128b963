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

    Component {
        id: wrapComponent

        // Boxes 40, 30 (hidden) and 40, 50, 20 wide: the hidden one takes no place.
        WrapRow {
            spacing: 16
            lineSpacing: 8

            Repeater {
                model: [[40, 20], [30, 20], [40, 10], [50, 30], [20, 20]]

                Rectangle {
                    required property var modelData
                    required property int index

                    objectName: "box" + index
                    visible: index !== 1
                    width: modelData[0]
                    height: modelData[1]
                }
            }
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

        // The gap between items and the gap between lines are apart; a line is as tall as its tallest item.
        function test_wrapRowLines_data() {
            return [{ tag: "no width: one line", width: undefined, places: [[0, 0], [56, 0], [112, 0], [178, 0]],
                      size: [198, 30] },
                    { tag: "two a line", width: 100, places: [[0, 0], [56, 0], [0, 28], [66, 28]], size: [96, 58] },
                    { tag: "narrower than an item", width: 30, places: [[0, 0], [0, 28], [0, 46], [0, 84]],
                      size: [50, 104] }];
        }
        function test_wrapRowLines(data) {
            const row = createTemporaryObject(wrapComponent, root, data.width === undefined ? {} : { width: data.width });
            const shown = [0, 2, 3, 4].map(i => findChild(row, "box" + i));
            tryVerify(() => row.implicitHeight > 0);
            compare(shown.map(item => [item.x, item.y]), data.places);
            compare([row.implicitWidth, row.implicitHeight], data.size);

            // A change of width or of an item's visibility lays the row out again.
            findChild(row, "box1").visible = true;
            row.width = 1000;
            tryCompare(row, "implicitWidth", 244);
            compare(shown[1].x, 102);
        }

        function test_responsiveTextFollowsTheWidth() {
            const text = createTemporaryObject(responsiveComponent, root, { width: 375 });
            fuzzyCompare(text.size, 14, 1e-9);
            text.width = 800;
            fuzzyCompare(text.size, 19.6, 1e-9);
        }
    }
}
