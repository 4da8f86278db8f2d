/*
 * The FreeType modules the web page's SDL_ttf needs for the game's two
 * TrueType faces: the sfnt tables, the TrueType driver with its bytecode
 * hinting, the autohinter it may fall back to, and the antialiased and the
 * monochrome rasterisers. tools/build-web-deps.sh puts this list in place of
 * FreeType's own, so the other font formats' drivers stay out of the page.
 */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
