// Program entry. The start-up itself lives in core (programMain); for now the
// program only reads its command line.
int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    return 0;
}
