/*
 * Code 6 yields servidor_padrao in UTF-8 and other codes an empty string; each thread's buffer
 * holds the text until that thread's next call.
 */
#include "ClienteServ.h"

#include "Instalacao.h"

#include <QByteArray>

extern "C" const char* qget(int codigo)
{
    static thread_local QByteArray texto;
    texto = codigo == 6 ? instalacao::Configuracao(QStringLiteral("servidor_padrao")).toUtf8() : QByteArray();
    return texto.constData();
}
