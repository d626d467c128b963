import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// Every collected word of the language with its translations and examples; each can be removed after a question.
Page {
    id: screen

    readonly property WordsListScreenBloc bloc: WordsListScreenBloc {
        onFailed: message => Navigator.showNotice(message)
    }
    readonly property wordsListScreenState state: bloc.state
    // The save dialog, made on first use from this file. Its Qt modules come in packages of their own: when they are
    // missing, the user is told rather than nothing happening.
    property url exportDialogFile: Qt.resolvedUrl("WordsExportDialog.qml")
    property var exportDialog: null

    function openExportDialog() {
        if (!exportDialog) {
            const component = Qt.createComponent(exportDialogFile);
            if (component.status !== Component.Ready) {
                bloc.exportDialogFailed(component.errorString());
                return;
            }
            exportDialog = component.createObject(screen, { bloc: bloc });
        }
        exportDialog.selectedFile = bloc.suggestedExportFile();
        exportDialog.open();
        // A dialog whose implementation did not load stays closed; Qt logs why.
        if (exportDialog.visible)
            bloc.exportDialogOpened();
        else
            bloc.exportDialogFailed("the dialog did not open");
    }

    // The count of words to review is taken again when the review closes, if the list is still shown.
    function openReview() {
        const watch = Navigator.placeWatch.createObject(null, { place: screen });
        Navigator.push(Qt.createComponent(Qt.resolvedUrl("../review/ReviewScreen.qml")), {}, () => {
                           if (watch.place)
                               (watch.place as WordsListSceeen).bloc.refreshReviewCount();
                           watch.destroy();
                       });
    }

    // Only a yes while the list is still shown removes the word; `word` is sent, the headword only shown.
    function confirmDelete(word: string, headword: string) {
        const watch = Navigator.placeWatch.createObject(null, { place: screen });
        Navigator.ask("Удаление слова", "Удалить слово «" + headword + "» из списка?", "Удалить", "Отменить", true,
                      yes => {
                          if (yes && watch.place)
                              (watch.place as WordsListSceeen).bloc.deleteWord(word);
                          watch.destroy();
                      }, Theme.error, Theme.onError);
    }

    focus: true
    Accessible.role: Accessible.Pane
    Accessible.name: "Мои слова"
    Component.onCompleted: {
        bloc.load();
        forceActiveFocus();
    }

    background: Rectangle {
        color: Theme.surface
    }

    header: BackBar {
        title: "Мои слова"

        ToolButton {
            objectName: "reviewButton"
            text: screen.bloc.reviewCount > 0 ? "Повторение (" + screen.bloc.reviewCount + ")" : "Повторение"
            enabled: screen.state.wordCount > 0
            font.capitalization: Font.MixedCase
            Accessible.name: "Повторение"
            Accessible.description: screen.bloc.reviewCount > 0 ? "Слов на сегодня: " + screen.bloc.reviewCount
                                                                 : "Повторить собранные слова"
            ToolTip.text: Accessible.description
            ToolTip.visible: hovered
            onClicked: screen.openReview()
        }
        ToolButton {
            objectName: "exportButton"
            text: "Экспорт"
            enabled: screen.state.wordCount > 0
            font.capitalization: Font.MixedCase
            Accessible.name: "Экспорт"
            Accessible.description: "Сохранить слова в файл CSV"
            ToolTip.text: "Сохранить слова в файл CSV"
            ToolTip.visible: hovered
            onClicked: screen.openExportDialog()
        }
        CoinsWidget {
            Layout.rightMargin: 8
        }
    }

    ConstrainedScreenBody {
        anchors.fill: parent

        BusyIndicator {
            objectName: "wordsLoading"
            visible: screen.state.view.showsProgress
            running: visible
            anchors.centerIn: parent
            Accessible.name: "Загрузка слов"
        }
        RetryWidget {
            objectName: "wordsRetry"
            visible: screen.state.view.showsRetry
            anchors.centerIn: parent
            onClicked: screen.bloc.load()
        }
        WordsListEmptyView {
            objectName: "emptyView"
            visible: screen.state.view.showsEmpty
            width: parent.width - 32
            anchors.centerIn: parent
        }
        ListView {
            id: list

            objectName: "wordsList"
            visible: screen.state.wordCount > 0
            anchors.fill: parent
            anchors.margins: 8
            focus: true
            spacing: 8
            clip: true
            model: screen.bloc.words
            // A long list scrolls through a few cards, not one per word.
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                Accessible.name: "Прокрутка"
            }

            delegate: WordCard {
                objectName: "wordCard"
                width: ListView.view.width
                langCode: screen.state.langCode
                onDeleteRequested: (word, headword) => screen.confirmDelete(word, headword)
                // Kept for reuse, a card is only not drawn; hidden, screen readers skip it too.
                ListView.onPooled: visible = false
                ListView.onReused: visible = true
            }
        }
    }
}
