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
    Component {
        id: roundedComponent

        // A clip on a blue backdrop with red content; a green bar reaches past its left and right sides.
        Rectangle {
            property alias clip: rounded
            property alias radius: rounded.radius

            width: rounded.width + 40
            height: rounded.height + 40
            color: "blue"

            RoundedClip {
                id: rounded

                x: 20
                y: 20
                backdrop: "blue"

                Rectangle {
                    anchors.fill: parent
                    color: "red"
                }
                Rectangle {
                    x: -20
                    width: parent.width + 40
                    height: 8
                    anchors.verticalCenter: parent.verticalCenter
                    color: "lime"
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

        // The corners outside the rounding take the backdrop's colour, the rest of the rectangle keeps its content,
        // and nothing shows past its sides; a radius larger than half a side is held to it.
        function test_roundedClipCutsCornersToTheBackdrop_data() {
            return [{ tag: "rounded rectangle", width: 200, height: 120, radius: 16, corner: 16 },
                    { tag: "circle", width: 40, height: 40, radius: 20, corner: 20 },
                    { tag: "large circle", width: 60, height: 60, radius: 30, corner: 30 },
                    { tag: "radius past half the height", width: 160, height: 60, radius: 100, corner: 30 }];
        }
        function test_roundedClipCutsCornersToTheBackdrop(data) {
            const frame = createTemporaryObject(roundedComponent, root, { radius: data.radius });
            frame.clip.width = data.width;
            frame.clip.height = data.height;
            waitForRendering(frame);
            const image = grabImage(frame);
            const isBlue = (x, y) => image.blue(x, y) > 200 && image.red(x, y) < 50;
            const isRed = (x, y) => image.red(x, y) > 200 && image.green(x, y) < 50 && image.blue(x, y) < 50;
            const left = 20, top = 20, right = 20 + data.width - 1, bottom = 20 + data.height - 1;
            // The four corner pixels, and a pixel on each diagonal a little inside the arc.
            const inside = Math.ceil(data.corner * (1 - Math.SQRT1_2)) + 2;
            for (const [x, y, dx, dy] of [[left, top, 1, 1], [right, top, -1, 1], [left, bottom, 1, -1],
                                          [right, bottom, -1, -1]]) {
                verify(isBlue(x, y), `corner ${x},${y}`);
                verify(isRed(x + dx * inside, y + dy * inside), `inside the arc near ${x},${y}`);
            }
            // Where a side is straight, the content reaches its edge.
            if (data.width > 2 * data.corner + 4)
                verify(isRed(left + data.width / 2, top), "top edge");
            if (data.height > 2 * data.corner + 12)
                verify(isRed(left, top + data.corner + 1), "left edge");
            // The bar shows inside and is cut at the sides.
            const barY = top + data.height / 2;
            verify(!isBlue(left + data.width / 2, barY) && !isRed(left + data.width / 2, barY), "bar inside");
            verify(isBlue(left - 10, barY), "bar cut on the left");
            verify(isBlue(right + 10, barY), "bar cut on the right");
        }

        function test_responsiveTextFollowsTheWidth() {
            const text = createTemporaryObject(responsiveComponent, root, { width: 375 });
            fuzzyCompare(text.size, 14, 1e-9);
            text.width = 800;
            fuzzyCompare(text.size, 19.6, 1e-9);
        }
    }
}
