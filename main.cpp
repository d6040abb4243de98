#include <cstdio>
#include <cstring>
#include <iostream>

int main()
{
	char sir[256], c = '\0', *p;

	std::cout << "Sirul de caractere: ";
	std::cin.get(sir, 100);
	std::cout << "Caracterul cautat: ";
	/* If input ends before a character comes, c stays NUL: not found. */
	std::cin >> c;
	/*
	 * The streams see an error of the input as its end: only the C
	 * stream tells them apart.  No answer about a text that was not read.
	 */
	if (std::ferror(stdin) != 0) {
		std::perror("aparitii: read error");
		return 1;
	}

	for (p = sir; *p != '\0' && *p != c; p++)
		;
	if (*p == '\0') {
		std::cout << "Caracterul nu exista in sir" << std::endl;
	} else {
		std::cout << "Prima aparitie este in pozitia " << p - sir + 1
			  << std::endl;
		for (p = sir + std::strlen(sir) - 1; p != sir && *p != c; p--)
			;
		std::cout << "Ultima aparitie este in pozitia " << p - sir + 1;
	}
	/* Flushed here, not at exit, so that a lost answer is an error. */
	if (!std::cout.flush()) {
		std::perror("aparitii: write error");
		return 1;
	}
	return 0;
}
