import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// Today's review of the collected words, one card at a time: the headword, then on request its translations and an
// example, and four answers that schedule the word. Space turns the card, 1–4 answer, Escape leaves.
Page {
    id: screen

    readonly property ReviewBloc bloc: ReviewBloc {
        onFailed: message => Navigator.showNotice(message)
    }
    readonly property reviewState state: bloc.state
    readonly property bool isReviewing: state.isReviewing
    readonly property var answerNames: ["Снова", "Трудно", "Хорошо", "Легко"]

    focus: true
    Accessible.role: Accessible.Pane
    Accessible.name: "Повторение"
    Component.onCompleted: {
        bloc.load();
        forceActiveFocus();
    }
    // A new card takes the keys back from a button that pressed the last answer.
    onStateChanged: {
        if (isReviewing && !state.isAnswerShown)
            forceActiveFocus();
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape) {
            Navigator.close(undefined);
        } else if (event.key === Qt.Key_Space && isReviewing && !state.isAnswerShown) {
            bloc.showAnswer();
        } else if (event.key >= Qt.Key_1 && event.key <= Qt.Key_4 && isReviewing && state.isAnswerShown) {
            bloc.answer(event.key - Qt.Key_1 + 1);
        } else {
            return;
        }
        event.accepted = true;
    }

    background: Rectangle {
        color: Theme.surface
    }

    header: BackBar {
        title: "Повторение"

        Label {
            objectName: "remaining"
            visible: screen.isReviewing
            Layout.rightMargin: 16
            text: "Осталось: " + screen.state.remaining
            font: Theme.labelLarge
            color: Theme.onSurfaceVariant
            Accessible.name: text
        }
    }

    ConstrainedScreenBody {
        anchors.fill: parent

        BusyIndicator {
            objectName: "reviewLoading"
            visible: screen.state.isLoading
            running: visible
            anchors.centerIn: parent
            Accessible.name: "Загрузка слов"
        }
        RetryWidget {
            objectName: "reviewRetry"
            visible: screen.state.isFailed
            anchors.centerIn: parent
            focusPolicy: Qt.TabFocus
            onClicked: screen.bloc.load()
        }
        Column {
            objectName: "reviewDone"
            visible: screen.state.isFinished || screen.state.hasNoWords
            width: parent.width - 32
            anchors.centerIn: parent
            spacing: 8

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: screen.state.isFinished ? "task_alt" : "menu_book"
                size: 64
                color: Theme.outline
            }
            Label {
                objectName: "doneTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: screen.state.isFinished ? "На сегодня всё" : "Нет слов для повторения"
                font: Theme.titleLarge
                color: Theme.onSurface
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Label {
                objectName: "nextReview"
                visible: screen.state.isFinished && screen.state.nextReview !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Следующее повторение: " + screen.state.nextReview
                font: Theme.bodyLarge
                color: Theme.onSurfaceVariant
                Accessible.name: text
            }
        }
        ReviewCard {
            objectName: "reviewCard"
            visible: screen.isReviewing
            anchors.fill: parent
            anchors.margins: 16
            review: screen.state
            answerNames: screen.answerNames
            onShowAnswerRequested: screen.bloc.showAnswer()
            onAnswered: grade => screen.bloc.answer(grade)
        }
    }
}
