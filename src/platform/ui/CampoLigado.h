#pragma once
// Campos de edição ligados a um campo dos registros: mostram o valor da linha atual; digitar põe a
// linha em edição, e o texto é escrito no campo quando a linha é gravada.
#include "db/Registros.h"

#include <functional>
#include <initializer_list>

class QComboBox;
class QLineEdit;

namespace ui {

using FormatoCampo = std::function<QString(const QVariant&)>;

void LigaCampo(QLineEdit* edit, db::Registros* registros, const QString& campo, FormatoCampo formato = {});
void LigaCampo(QComboBox* combo, db::Registros* registros, const QString& campo, FormatoCampo formato = {});

// Campo de data com a máscara dd/mm/aa: os dois algarismos do ano são obrigatórios, dia e mês podem ter
// um algarismo só.
void MascaraData(QLineEdit* edit);
// Um campo com máscara em que algo foi digitado sem completar as posições obrigatórias ("01/02/6_").
bool MascaraIncompleta(const QLineEdit* edit);
// O texto de um campo com máscara para ler como data: incompleto, vem com as posições vazias marcadas
// ("01/02/6_") e não se lê como data (sem isso "01/02/6" valeria por 2006 e "01/02/" pelo ano corrente);
// completo ou vazio, o texto do campo ("01/02/06", "//").
QString TextoDaMascara(const QLineEdit* edit);
// A primeira caixa de data incompleta: mostra "'01/02/6_' não é uma data válida", recebe o foco (ui::Foco) e a função
// devolve true. Caixas vazias ou completas não mostram nada (cada tela trata a data vazia ou inválida).
bool RecusaDataIncompleta(std::initializer_list<QLineEdit*> caixas);

} // namespace ui
