#pragma once
// Caracteres que quem lê vê como um só e que têm vários pontos de código: os casos dos limites de texto.
#include <QString>

namespace caracteres {
inline const QString kBandeira = QStringLiteral("\U0001F1E7\U0001F1F7"); // dois indicadores regionais
inline const QString kPolegar = QStringLiteral("\U0001F44D");
inline const QString kTomDePele = QStringLiteral("\U0001F3FD"); // junta-se ao emoji de antes
// Homem, mulher, menina e menino unidos por ZWJ: sete pontos de código.
inline const QString kFamilia = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
inline const QString kAgudo = QStringLiteral("\u0301");             // o acento agudo combinado
inline const QString kEDecomposto = QStringLiteral("e\u0301");      // composto, é "é": um ponto
inline const QString kXMacron = QStringLiteral("x\u0304");          // sem forma composta: dois pontos
inline const QString kJamos = QStringLiteral("\u1100\u1161\u11A8"); // compostos, a sílaba "각"
} // namespace caracteres
