import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Quillora

// Every collected word of the language with its translations and examples; each can be removed after a question.
Page {
    id: screen

    readonly property WordsListScreenBloc bloc: WordsListScreenBloc {
        onFailed: message => Navigator.showNotice(message)
    }
    readonly property wordsListScreenState state: bloc.state

    // Only a yes while the list is still shown removes the word; `word` is sent, the headword only shown.
    function confirmDelete(word: string, headword: string) {
        const watch = Navigator.placeWatch.createObject(null, { place: screen });
        Navigator.ask("Удаление слова", "Удалить слово «" + headword + "» из списка?", "Удалить", "Отменить", true,
                      yes => {
                          if (yes && watch.place)
                              (watch.place as WordsListSceeen).bloc.deleteWord(word);
                          watch.destroy();
                      }, Theme.error);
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
            objectName: "exportButton"
            text: "Экспорт"
            enabled: screen.state.wordCount > 0
            font.capitalization: Font.MixedCase
            Accessible.name: "Экспорт"
            Accessible.description: "Сохранить слова в файл CSV"
            ToolTip.text: "Сохранить слова в файл CSV"
            ToolTip.visible: hovered
            onClicked: {
                exportDialog.selectedFile = screen.bloc.suggestedExportFile();
                exportDialog.open();
            }
        }
        CoinsWidget {
            Layout.rightMargin: 8
        }
    }

    FileDialog {
        id: exportDialog

        title: "Экспорт слов"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "csv"
        nameFilters: ["CSV (*.csv)"]
        onAccepted: Navigator.showNotice(screen.bloc.exportWords(selectedFile) ? "Слова сохранены"
                                                                               : "Не удалось сохранить файл")
    }

    ConstrainedScreenBody {
        anchors.fill: parent

        BusyIndicator {
            objectName: "wordsLoading"
            visible: screen.state.isLoading && screen.state.wordCount === 0
            running: visible
            anchors.centerIn: parent
            Accessible.name: "Загрузка слов"
        }
        RetryWidget {
            objectName: "wordsRetry"
            visible: screen.state.isLoadFailed && screen.state.wordCount === 0
            anchors.centerIn: parent
            onClicked: screen.bloc.load()
        }
        WordsListEmptyView {
            objectName: "emptyView"
            visible: !screen.state.isLoading && !screen.state.isLoadFailed && screen.state.wordCount === 0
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
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                Accessible.name: "Прокрутка"
            }

            delegate: WordCard {
                objectName: "wordCard"
                width: ListView.view.width
                langCode: screen.state.langCode
                onDeleteRequested: (word, headword) => screen.confirmDelete(word, headword)
            }
        }
    }
}
