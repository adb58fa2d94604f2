#pragma once
// Ajuste das posições das etiquetas pequenas (etiqueta2.INI, nove linhas).
#include "AjusteEtiqueta.h"

class QLabel;

class TFormAjuEti2 : public AjusteEtiqueta
{
    Q_OBJECT
public:
    explicit TFormAjuEti2(QWidget* parent = nullptr);
    static const QStringList& Padroes();

    QLabel* Panel1; // cabeçalho branco
};
