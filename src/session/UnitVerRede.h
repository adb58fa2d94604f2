#pragma once
// O endereço do servidor do banco, lido de SetupRede.Ini ou do padrão da instalação.
#include <QString>

class TFormVerRede
{
public:
    // Regras: o padrão vem de qget(6); a primeira linha do arquivo, quando não está em branco, vale mais;
    // sem arquivo e com padrão, o arquivo é criado com ele; menos de 6 caracteres (aparados) é nenhum.
    static QString DeterminaIPServidor(const QString& arquivo, const QString& padrao);
    static QString DeterminaIPServidor(); // arquivo da instalação e qget(6)
};
