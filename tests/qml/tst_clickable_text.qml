import QtQuick
import QtTest
import Quillora

Item {
    id: root

    readonly property var story: [
        ["Buenos días, señor.", "¿Dónde  está?"],
        ["—"],
        ["uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece catorce quince dieciseis"]
    ]

    function items(parent, name) {
        const found = [];
        for (let i = 0; i < parent.children.length; ++i) {
            if (parent.children[i].objectName === name)
                found.push(parent.children[i]);
        }
        return found.sort((a, b) => a.y - b.y);
    }

    width: 800
    height: 600

    Component {
        id: textComponent

        ClickableText {
            width: 700
            paragraphs: root.story
        }
    }
    // One line per paragraph even at twice the size.
    Component {
        id: shortComponent

        ClickableText {
            width: 700
            paragraphs: [["Sí, señor.", "¿Y  tú?"], ["—"]]
        }
    }
    Component {
        id: scrolledComponent

        Flickable {
            readonly property alias text: scrolled

            width: 700
            height: 300
            contentHeight: scrolled.height

            ClickableText {
                id: scrolled

                width: 700
                paragraphs: Array.from({ length: 60 }, (_, i) => ["p" + i + ", primera frase del párrafo.",
                    "Y una segunda, algo más larga, para que el párrafo ocupe dos líneas enteras."])
            }
        }
    }
    // Measures where each character of a line stands, laid out as plain Text lays it out.
    Component {
        id: rulerComponent

        TextInput {
            visible: false
        }
    }
    SignalSpy {
        id: taps

        signalName: "wordTapped"
    }

    SignalSpy {
        id: paragraphsMoved

        signalName: "dataChanged"
    }

    TestCase {
        name: "ClickableText"
        when: windowShown

        function create(component, properties) {
            const text = createTemporaryObject(component ?? textComponent, root, properties ?? {});
            taps.clear();
            taps.target = text;
            // Laid out and drawn with the next frame; the paragraphs' items follow it.
            tryVerify(() => root.items(text, "slice").length > 0);
            tryVerify(() => root.items(text, "paragraph").length > 0);
            return text;
        }
        // Clicks `fraction` of the way across character `index` of a one-line paragraph.
        function clickCharacter(text, paragraph, index, fraction) {
            const item = root.items(text, "paragraph")[paragraph];
            const slice = root.items(text, "slice")[paragraph];
            const ruler = createTemporaryObject(rulerComponent, root, { font: slice.font, text: item.Accessible.name });
            const left = ruler.positionToRectangle(index).x;
            const right = ruler.positionToRectangle(index + 1).x;
            verify(right > left, "character " + index + " has a glyph");
            mouseClick(text, left + (right - left) * fraction, item.y + item.height / 2);
        }

        function test_tapReportsCleanedWordAndWholeLine_data() {
            const first = "Buenos días, señor.";
            const second = "¿Dónde  está?";
            // "Buenos días, señor. ¿Dónde  está?": blanks at 6, 12, 19, 26 and 27.
            return [
                { tag: "first run", paragraph: 0, index: 0, fraction: 0.2, word: "Buenos", sentence: first },
                { tag: "señor, with its comma", paragraph: 0, index: 15, fraction: 0.5, word: "señor", sentence: first },
                { tag: "right half of a word's last glyph", paragraph: 0, index: 11, fraction: 0.8, word: "días", sentence: first },
                { tag: "a run's trailing blank", paragraph: 0, index: 12, fraction: 0.8, word: "días", sentence: first },
                { tag: "left edge of the next word", paragraph: 0, index: 13, fraction: 0.2, word: "señor", sentence: first },
                { tag: "the blank that ends a line", paragraph: 0, index: 19, fraction: 0.8, word: "señor", sentence: first },
                { tag: "inverted question mark dropped", paragraph: 0, index: 20, fraction: 0.5, word: "Dónde", sentence: second },
                { tag: "first of two blanks", paragraph: 0, index: 26, fraction: 0.8, word: "Dónde", sentence: second },
                { tag: "second of two blanks is an empty run", paragraph: 0, index: 27, fraction: 0.5, word: "", sentence: second },
                { tag: "last glyph of the paragraph", paragraph: 0, index: 32, fraction: 0.8, word: "está", sentence: second },
                { tag: "a lone dash", paragraph: 1, index: 0, fraction: 0.5, word: "", sentence: "—" }
            ];
        }
        function test_tapReportsCleanedWordAndWholeLine(data) {
            const text = create();
            clickCharacter(text, data.paragraph, data.index, data.fraction);
            compare(taps.count, 1);
            compare(taps.signalArguments[0][0], data.word);
            compare(taps.signalArguments[0][1], data.sentence);
        }

        function test_tapsFindTheWordAtEverySize_data() {
            const first = "Sí, señor.";
            const second = "¿Y  tú?";
            // "Sí, señor. ¿Y  tú?": blanks at 3, 10, 13 and 14.
            const rows = [
                { tag: "first run", paragraph: 0, index: 0, fraction: 0.2, word: "Sí", sentence: first },
                { tag: "inside a word", paragraph: 0, index: 6, fraction: 0.5, word: "señor", sentence: first },
                { tag: "the blank that ends a line", paragraph: 0, index: 10, fraction: 0.8, word: "señor", sentence: first },
                { tag: "the next line's word", paragraph: 0, index: 12, fraction: 0.5, word: "Y", sentence: second },
                { tag: "second of two blanks", paragraph: 0, index: 14, fraction: 0.5, word: "", sentence: second },
                { tag: "last glyph", paragraph: 0, index: 16, fraction: 0.8, word: "tú", sentence: second },
                { tag: "a lone dash", paragraph: 1, index: 0, fraction: 0.5, word: "", sentence: "—" }
            ];
            const sized = [];
            for (const scale of [0.8, 2])
                for (const row of rows)
                    sized.push(Object.assign({}, row, { tag: row.tag + " at " + scale * 100 + " %", scale: scale }));
            return sized;
        }
        function test_tapsFindTheWordAtEverySize(data) {
            const text = create(shortComponent, { textScale: data.scale });
            const slices = root.items(text, "slice");
            compare(slices[0].font.pixelSize, Math.round(25.2 * data.scale));
            compare(slices[0].lineCount, 1);
            const paragraphs = root.items(text, "paragraph");
            compare(paragraphs[1].y - paragraphs[0].y - paragraphs[0].height, 8 * data.scale);
            clickCharacter(text, data.paragraph, data.index, data.fraction);
            compare(taps.count, 1);
            compare(taps.signalArguments[0][0], data.word);
            compare(taps.signalArguments[0][1], data.sentence);
        }

        function test_sizeChangeKeepsTheTopParagraph_data() {
            return [
                { tag: "larger", contentY: 2000, scale: 2 },
                { tag: "smaller", contentY: 2000, scale: 0.8 },
                { tag: "larger, inside a paragraph's second line", contentY: 2050, scale: 1.5 },
                { tag: "at the story's top", contentY: 0, scale: 2 }
            ];
        }
        function test_sizeChangeKeepsTheTopParagraph(data) {
            const view = createTemporaryObject(scrolledComponent, root);
            const text = view.text;
            const words = findChild(text, "storyWords");
            tryVerify(() => root.items(text, "paragraph").length > 0);
            view.contentY = data.contentY;
            tryVerify(() => !isPolishScheduled(words));
            // The paragraph at the top of the view, and how far down it the top is.
            const top = () => {
                const paragraphs = root.items(text, "paragraph");
                const index = paragraphs.findIndex(p => p.y + p.height > view.contentY);
                const p = paragraphs[index];
                return { index: index, fraction: (view.contentY - p.y) / p.height };
            };
            const before = top();

            // The paragraph items follow once the new size's first frame is shown.
            paragraphsMoved.target = words.paragraphModel;
            paragraphsMoved.clear();
            text.textScale = data.scale;
            paragraphsMoved.wait();
            tryVerify(() => !isPolishScheduled(words));
            const after = top();
            compare(after.index, before.index);
            // The same line stays at the top (a paragraph here has two or three lines).
            verify(Math.abs(after.fraction - before.fraction) < 0.34, JSON.stringify([before, after]));
            if (data.contentY === 0)
                compare(view.contentY, 0);

            // Once the part above the view is laid out and joined on, the view has moved with it: the top stays.
            wait(500);
            tryVerify(() => !isPolishScheduled(words));
            const settled = top();
            compare(settled.index, after.index);
            verify(Math.abs(settled.fraction - after.fraction) < 0.02, JSON.stringify([after, settled]));
        }

        function test_tapBetweenParagraphsReportsNothing() {
            const text = create();
            const first = root.items(text, "paragraph")[0];
            mouseClick(text, 10, first.y + first.height + 4);
            compare(taps.count, 0);
        }

        function test_paragraphsAreWhiteStaticTextsEightPixelsApart() {
            const text = create();
            const paragraphs = root.items(text, "paragraph");
            const slices = root.items(text, "slice");
            compare(paragraphs.length, root.story.length);
            compare(slices.length, root.story.length);
            let bottom = 0;
            for (let i = 0; i < root.story.length; ++i) {
                const paragraph = paragraphs[i];
                compare(paragraph.Accessible.role, Accessible.StaticText);
                compare(paragraph.Accessible.name, root.story[i].join(" "));
                compare(paragraph.y, i === 0 ? 0 : bottom + 8);
                // The drawn text fills exactly the place laid out for it (the last paragraph wraps).
                compare(slices[i].y, paragraph.y);
                compare(slices[i].height, paragraph.height);
                verify(Qt.colorEqual(slices[i].color, "white"));
                // 18 × 1.4 in a window of 800: the size is capped.
                compare(slices[i].font.pixelSize, 25);
                bottom = paragraph.y + paragraph.height;
            }
            compare(slices[2].lineCount, 2);
            compare(text.height, bottom);
        }

        function test_onlyTheLinesNearTheViewAreDrawn() {
            const view = createTemporaryObject(scrolledComponent, root);
            const text = view.text;
            taps.clear();
            taps.target = text;
            tryVerify(() => root.items(text, "slice").length > 0);
            tryVerify(() => root.items(text, "paragraph").length === 60);
            const paragraphs = root.items(text, "paragraph");
            const shown = () => root.items(text, "slice").map(slice => slice.text.split(",")[0]);
            verify(shown().length < 20, "drawn: " + shown());
            compare(shown()[0], "p0");

            view.contentY = view.contentHeight - view.height;
            tryVerify(() => shown().includes("p59"));
            verify(!shown().includes("p0"), "drawn: " + shown());
            verify(shown().length < 20, "drawn: " + shown());

            const last = paragraphs[59];
            mouseClick(text, 5, last.y + 5);
            compare(taps.count, 1);
            compare(taps.signalArguments[0][0], "p59");
            compare(taps.signalArguments[0][1], "p59, primera frase del párrafo.");
        }
    }
}
