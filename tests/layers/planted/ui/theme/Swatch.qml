import QtQuick

Card {}
